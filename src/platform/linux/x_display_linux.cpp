/*
 * Hands out one lazily opened X connection and checks that it is still alive each time it is asked
 * for. Get() drops a connection that was marked lost or reads as closed, then probes the display's
 * TCP port with a bounded wait before letting Xlib open it. A failed open is remembered by name
 * and time, so repeated calls return quickly. Xlib's error handlers are process-wide, so the trap
 * swaps them in for a scope and restores them afterwards.
 */
#include "platform/linux/x_display_linux.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <memory>

namespace korvane {
namespace {

constexpr int kConnectTimeoutMs = 300;
constexpr std::chrono::seconds kRetryPause{10};

int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// Returning lets the display's exit handler run instead of exit().
int ReturnFromIoError(Display*) { return 0; }

// Only sets the flag; the display is closed later, by the next Get() or the destructor. user_data
// points into the session, which must therefore stay at its address while the display is open.
void MarkLost(Display*, void* user_data) { *static_cast<bool*>(user_data) = true; }

// The server closed the connection: the socket reads as ended.
bool ConnectionClosed(Display* display) {
  pollfd p{ConnectionNumber(display), POLLIN, 0};
  if (poll(&p, 1, 0) <= 0) return false;
  if (p.revents & (POLLERR | POLLHUP | POLLNVAL)) return true;
  char byte;
  // Readable may just mean that X events are waiting, so one byte is peeked at and left in place
  // for Xlib; a result of 0 is the end of the stream.
  const ssize_t n = recv(p.fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
  return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
}

bool ConnectWithin(const addrinfo* address, int timeout_ms) {
  const int fd = socket(address->ai_family, address->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address->ai_protocol);
  if (fd < 0) return false;
  bool connected = connect(fd, address->ai_addr, address->ai_addrlen) == 0;
  if (!connected && errno == EINPROGRESS) {
    pollfd p{fd, POLLOUT, 0};
    if (poll(&p, 1, timeout_ms) == 1) {
      // A socket turns writable when the connect ends either way; SO_ERROR tells success from
      // refusal.
      int error = 0;
      socklen_t length = sizeof error;
      connected = getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
    }
  }
  close(fd);
  return connected;
}

}  // namespace

ScopedXErrorTrap::ScopedXErrorTrap()
    : previous_(XSetErrorHandler(IgnoreXError)), previous_io_(XSetIOErrorHandler(ReturnFromIoError)) {}

ScopedXErrorTrap::~ScopedXErrorTrap() {
  XSetIOErrorHandler(previous_io_);
  XSetErrorHandler(previous_);
}

bool DisplayLooksReachable(const std::string& name, int timeout_ms) {
  // "[protocol/][host]:display[.screen]"; no host or "unix" means a local socket.
  const size_t colon = name.rfind(':');
  if (colon == std::string::npos) return false;
  std::string host = name.substr(0, colon);
  if (const size_t slash = host.find('/'); slash != std::string::npos) host.erase(0, slash + 1);
  if (host.empty() || host == "unix") return true;
  if (colon > 0 && name[colon - 1] == ':') return false;  // DECnet: not supported here
  // atoi stops at the dot: "host:10.0" gives 10, hence port 6010.
  const int number = std::atoi(name.c_str() + colon + 1);
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), std::to_string(6000 + number).c_str(), &hints, &found) != 0) return false;
  std::unique_ptr<addrinfo, void (*)(addrinfo*)> list(found, freeaddrinfo);
  for (const addrinfo* a = found; a != nullptr; a = a->ai_next) {
    // The time-out applies to each address: two silent ones at 300 ms take about 600 ms.
    if (ConnectWithin(a, timeout_ms)) return true;
  }
  return false;
}

XDisplaySession::~XDisplaySession() { Drop(); }

void XDisplaySession::Drop() {
  ScopedXErrorTrap trap;  // closing talks to the server, which may be gone
  if (display_ != nullptr) XCloseDisplay(display_);
  display_ = nullptr;
  // Cleared after closing, which may itself set the flag, so the next connection starts unmarked.
  lost_ = false;
}

Display* XDisplaySession::Get() {
  ScopedXErrorTrap trap;
  if (display_ != nullptr && (lost_ || ConnectionClosed(display_))) Drop();
  if (display_ != nullptr) return display_;
  std::string name = display_name_;
  if (name.empty()) {
    const char* env = std::getenv("DISPLAY");
    name = env == nullptr ? "" : env;
  }
  if (name.empty()) return nullptr;
  // A display that just failed is not tried again for each line of a report.
  const auto now = std::chrono::steady_clock::now();
  // A different name is tried at once, even within the pause.
  if (name == failed_name_ && now < retry_after_) return nullptr;
  if (DisplayLooksReachable(name, kConnectTimeoutMs)) display_ = XOpenDisplay(name.c_str());
  if (display_ == nullptr) {
    failed_name_ = name;
    retry_after_ = now + kRetryPause;
    return nullptr;
  }
  failed_name_.clear();
  XSetIOErrorExitHandler(display_, MarkLost, &lost_);
  return display_;
}

}  // namespace korvane
