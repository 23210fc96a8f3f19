#pragma once
// One connection to the X display, opened when first needed and kept while
// it works. Opening never waits long: a display that is not named or cannot
// be reached gives no connection, and a connection the server drops is
// noticed before it is used again instead of ending the process.

#include <chrono>
#include <string>

#include <X11/Xlib.h>

namespace korvane {

class XDisplaySession {
 public:
  // display_name empty: the DISPLAY of the environment at the time of use.
  explicit XDisplaySession(std::string display_name = {}) : display_name_(std::move(display_name)) {}
  ~XDisplaySession();
  XDisplaySession(const XDisplaySession&) = delete;
  XDisplaySession& operator=(const XDisplaySession&) = delete;

  // The open display, or nullptr when there is none.
  Display* Get();

 private:
  void Drop();

  std::string display_name_;
  Display* display_ = nullptr;
  bool lost_ = false;        // set by the I/O error handler
  std::string failed_name_;  // the display that could not be opened last
  std::chrono::steady_clock::time_point retry_after_;
};

// Keeps protocol errors (an extension request the server refuses) and a lost
// connection from ending the process while the calls in its scope run; the
// previous handlers come back when it ends. A lost connection marks its
// session, which reconnects on its next use.
class ScopedXErrorTrap {
 public:
  ScopedXErrorTrap();
  ~ScopedXErrorTrap();
  ScopedXErrorTrap(const ScopedXErrorTrap&) = delete;
  ScopedXErrorTrap& operator=(const ScopedXErrorTrap&) = delete;

 private:
  XErrorHandler previous_;
  XIOErrorHandler previous_io_;
};

// Whether a TCP display answers a connection within the time-out; a local
// display is always worth trying, as its socket fails at once when absent.
bool DisplayLooksReachable(const std::string& display_name, int timeout_ms);

}  // namespace korvane
