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

}  // namespace

// XOpenDisplay on a helper thread, given up after the deadline: a server
// that accepts and never answers the handshake, or a TCP address that
// swallows packets, would otherwise block for minutes. An abandoned attempt
// closes its display itself if it ever completes.
struct PendingXOpen {
  std::mutex mutex;
  std::condition_variable finished;
  bool done = false;
  bool abandoned = false;
  bool no_library = false;
  Display* display = nullptr;
};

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

XDisplaySession::~XDisplaySession() {
  if (pending_) {
    const std::lock_guard<std::mutex> lock(pending_->mutex);
    if (pending_->done) {
      display_ = pending_->display;
    } else {
      pending_->abandoned = true;
    }
  }
  Drop();
}

void XDisplaySession::Drop() {
  if (display_ != nullptr) {
    ScopedXErrorTrap trap;  // closing talks to the server, which may be gone
    X11()->XCloseDisplay(display_);
  }
  display_ = nullptr;
  lost_ = false;
}

void XDisplaySession::StartOpening() {
  if (display_ != nullptr || pending_) return;
  std::string name = display_name_;
  if (name.empty()) {
    const char* env = std::getenv("DISPLAY");
    name = env == nullptr ? "" : env;
  }
  if (name.empty()) {
    state_ = XDisplayState::kNotSet;
    return;
  }
  // A display that just failed is not tried again for each value of a report.
  const auto now = std::chrono::steady_clock::now();
  if (name == failed_name_ && now < retry_after_) return;
  tried_name_ = name;
  state_ = XDisplayState::kUnreachable;
  if (!LocalDisplaySocketAnswers(name)) {
    failed_name_ = name;
    retry_after_ = now + kRetryPause;
    return;
  }
  auto pending = std::make_shared<PendingXOpen>();
  std::thread([name, pending] {
    const X11Library* x11 = X11();
    Display* display = nullptr;
    if (x11 != nullptr) {
      Xrandr();  // the screen's values need it next; loaded here, beside the report's other work
      display = x11->XOpenDisplay(name.c_str());
    }
    const std::lock_guard<std::mutex> lock(pending->mutex);
    if (pending->abandoned) {
      if (display != nullptr) x11->XCloseDisplay(display);
      return;
    }
    pending->display = display;
    pending->no_library = x11 == nullptr;
    pending->done = true;
    pending->finished.notify_one();
  }).detach();
  pending_ = std::move(pending);
  opening_since_ = now;
}

Display* XDisplaySession::FinishOpening() {
  {
    std::unique_lock<std::mutex> lock(pending_->mutex);
    if (pending_->finished.wait_until(lock, opening_since_ + deadline_, [this] { return pending_->done; })) {
      display_ = pending_->display;
      if (pending_->no_library) state_ = XDisplayState::kNoLibrary;
    } else {
      pending_->abandoned = true;
      state_ = XDisplayState::kTimedOut;
    }
  }
  pending_.reset();
  if (display_ == nullptr) {
    failed_name_ = tried_name_;
    retry_after_ = opening_since_ + kRetryPause;
    return nullptr;
  }
  state_ = XDisplayState::kOpen;
  failed_name_.clear();
  X11()->XSetIOErrorExitHandler(display_, MarkLost, &lost_);
  return display_;
}

Display* XDisplaySession::Get() {
  if (display_ != nullptr) {
    ScopedXErrorTrap trap;
    if (lost_ || ConnectionClosed(display_)) Drop();
  }
  if (display_ != nullptr) return display_;
  StartOpening();
  return pending_ ? FinishOpening() : nullptr;
}

}  // namespace korvane
