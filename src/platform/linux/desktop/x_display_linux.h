#pragma once
// One connection to the X display, opened when first needed and shared by
// every X value of the process (keyboard, screen, mouse, desktop values,
// window list). Opening never waits longer than its deadline, which covers
// both the connection and the server's answer to the handshake: a display
// that is not named, cannot be reached or does not answer in time gives no
// connection, and a connection the server drops is noticed before it is used
// again instead of ending the process. libX11 is loaded only when a display
// is about to be opened, on the thread that opens it.

#include <X11/Xlib.h>

#include <chrono>
#include <memory>
#include <string>

namespace korvane {

// Why there is no connection, or kOpen.
enum class XDisplayState { kOpen, kNotSet, kUnreachable, kTimedOut, kNoLibrary };

// The time a display is given to connect and answer: KORVANE_X_TIMEOUT_MS
// when set to a number of milliseconds, else one second.
std::chrono::milliseconds DefaultXDeadline();

struct PendingXOpen;

class XDisplaySession {
 public:
  // display_name empty: the DISPLAY of the environment at the time of use.
  explicit XDisplaySession(std::string display_name = {}, std::chrono::milliseconds deadline = DefaultXDeadline())
      : display_name_(std::move(display_name)), deadline_(deadline) {}
  ~XDisplaySession();
  XDisplaySession(const XDisplaySession&) = delete;
  XDisplaySession& operator=(const XDisplaySession&) = delete;

  // Starts opening the display in the background and returns at once, so
  // that loading the X libraries and the server's handshake overlap other
  // work; the next Get waits for it, within the same deadline.
  void StartOpening();
  // The open display, or nullptr when there is none.
  Display* Get();
  // What the last Get found, and the display name it tried.
  XDisplayState State() const { return state_; }
  const std::string& TriedName() const { return tried_name_; }
  std::chrono::milliseconds Deadline() const { return deadline_; }

 private:
  void Drop();
  Display* FinishOpening();

  std::string display_name_;
  std::chrono::milliseconds deadline_;
  Display* display_ = nullptr;
  bool lost_ = false;  // set by the I/O error handler
  XDisplayState state_ = XDisplayState::kNotSet;
  std::string tried_name_;
  std::string failed_name_;  // the display that could not be opened last
  std::chrono::steady_clock::time_point retry_after_;
  std::shared_ptr<PendingXOpen> pending_;  // an open under way
  std::chrono::steady_clock::time_point opening_since_;
};

// Keeps protocol errors (an extension request the server refuses) and a lost
// connection from ending the process while the calls in its scope run; the
// previous handlers come back when it ends. A lost connection marks its
// session, which reconnects on its next use. Needs libX11 loaded (a session
// that gave a display).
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

// Whether something listens on the local socket of a display such as ":0"
// or "unix:1.0" (the abstract socket or the one in /tmp/.X11-unix); true
// for a display of another host, whose reach the deadline decides.
bool LocalDisplaySocketAnswers(const std::string& display_name);

}  // namespace korvane
