#include "platform/linux/desktop/x_display_linux.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/linux/libs/x11_library_linux.h"
#include "platform/linux/support/deadline_setting_linux.h"

namespace korvane {
namespace {

constexpr std::chrono::milliseconds kDefaultDeadline{1000};
constexpr std::chrono::seconds kRetryPause{10};

int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// Returning lets the display's exit handler run instead of exit().
int ReturnFromIoError(Display*) { return 0; }

void MarkLost(Display*, void* user_data) { *static_cast<bool*>(user_data) = true; }

// The server closed the connection: the socket reads as ended.
bool ConnectionClosed(Display* display) {
  pollfd p{ConnectionNumber(display), POLLIN, 0};
  if (poll(&p, 1, 0) <= 0) return false;
  if (p.revents & (POLLERR | POLLHUP | POLLNVAL)) return true;
  char byte;
  const ssize_t n = recv(p.fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
  return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
}

// Whether a UNIX socket address takes a connection; one whose backlog is
// full or that accepts later counts too (the deadline then decides).
bool UnixSocketAnswers(const std::string& path, bool abstract) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() + 1 >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path + (abstract ? 1 : 0), path.data(), path.size());
  const socklen_t length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + (abstract ? 1 : 0));
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool answers =
      connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0 || errno == EAGAIN || errno == EINPROGRESS;
  close(fd);
  return answers;
}

// XOpenDisplay on a helper thread, given up after the deadline: a server
// that accepts and never answers the handshake, or a TCP address that
// swallows packets, would otherwise block for minutes. An abandoned attempt
// closes its display itself if it ever completes.
struct PendingOpen {
  std::mutex mutex;
  std::condition_variable finished;
  bool done = false;
  bool abandoned = false;
  Display* display = nullptr;
};

Display* OpenWithin(const X11Library& x11, const std::string& name, std::chrono::milliseconds deadline,
                    bool& timed_out) {
  auto pending = std::make_shared<PendingOpen>();
  std::thread([&x11, name, pending] {
    Display* display = x11.XOpenDisplay(name.c_str());
    const std::lock_guard<std::mutex> lock(pending->mutex);
    if (pending->abandoned) {
      if (display != nullptr) x11.XCloseDisplay(display);
      return;
    }
    pending->display = display;
    pending->done = true;
    pending->finished.notify_one();
  }).detach();
  std::unique_lock<std::mutex> lock(pending->mutex);
  timed_out = !pending->finished.wait_for(lock, deadline, [&] { return pending->done; });
  if (timed_out) pending->abandoned = true;
  return pending->display;
}

}  // namespace

std::chrono::milliseconds DefaultXDeadline() { return DeadlineSetting("KORVANE_X_TIMEOUT_MS", kDefaultDeadline); }

ScopedXErrorTrap::ScopedXErrorTrap()
    : previous_(X11()->XSetErrorHandler(IgnoreXError)), previous_io_(X11()->XSetIOErrorHandler(ReturnFromIoError)) {}

ScopedXErrorTrap::~ScopedXErrorTrap() {
  X11()->XSetIOErrorHandler(previous_io_);
  X11()->XSetErrorHandler(previous_);
}

bool LocalDisplaySocketAnswers(const std::string& name) {
  const size_t colon = name.rfind(':');
  if (colon == std::string::npos) return false;
  std::string host = name.substr(0, colon);
  if (const size_t slash = host.find('/'); slash != std::string::npos) host.erase(0, slash + 1);
  if (!host.empty() && host != "unix") return true;
  const std::string path = "/tmp/.X11-unix/X" + std::to_string(std::atoi(name.c_str() + colon + 1));
  return UnixSocketAnswers(path, true) || UnixSocketAnswers(path, false);
}

XDisplaySession::~XDisplaySession() { Drop(); }

void XDisplaySession::Drop() {
  if (display_ != nullptr) {
    ScopedXErrorTrap trap;  // closing talks to the server, which may be gone
    X11()->XCloseDisplay(display_);
  }
  display_ = nullptr;
  lost_ = false;
}

Display* XDisplaySession::Get() {
  if (display_ != nullptr) {
    ScopedXErrorTrap trap;
    if (lost_ || ConnectionClosed(display_)) Drop();
  }
  if (display_ != nullptr) return display_;
  std::string name = display_name_;
  if (name.empty()) {
    const char* env = std::getenv("DISPLAY");
    name = env == nullptr ? "" : env;
  }
  if (name.empty()) {
    state_ = XDisplayState::kNotSet;
    return nullptr;
  }
  // A display that just failed is not tried again for each value of a report.
  const auto now = std::chrono::steady_clock::now();
  if (name == failed_name_ && now < retry_after_) return nullptr;
  tried_name_ = name;
  state_ = XDisplayState::kUnreachable;
  bool timed_out = false;
  if (LocalDisplaySocketAnswers(name)) {
    const X11Library* x11 = X11();
    if (x11 == nullptr) {
      state_ = XDisplayState::kNoLibrary;
    } else {
      display_ = OpenWithin(*x11, name, deadline_, timed_out);
      if (timed_out) state_ = XDisplayState::kTimedOut;
    }
  }
  if (display_ == nullptr) {
    failed_name_ = name;
    retry_after_ = now + kRetryPause;
    return nullptr;
  }
  state_ = XDisplayState::kOpen;
  failed_name_.clear();
  X11()->XSetIOErrorExitHandler(display_, MarkLost, &lost_);
  return display_;
}

}  // namespace korvane
