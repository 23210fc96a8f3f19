#pragma once
// The top-level windows of the desktop.

#include <cstdint>
#include <string>
#include <vector>

namespace korvane {

struct TopLevelWindow {
  std::string class_name;  // UTF-8
  std::string title;       // UTF-8, empty when the window has none
  uint64_t id = 0;
  uint64_t pid = 0;  // 0 when the window does not tell
};

struct WindowList {
  std::vector<TopLevelWindow> windows;  // in stacking order
  // False when the windows could not be enumerated; `windows` then holds
  // those read before the failure.
  bool enumerated = true;
  // What the user should know about the list, shown once without blocking
  // (a desktop that does not let programs list its windows); empty when
  // there is nothing to say.
  std::string remark;
};

class WindowListSource {
 public:
  virtual ~WindowListSource() = default;
  // Every top-level window, visible or not. No desktop at all is an empty
  // list, not a failure.
  virtual WindowList TopLevelWindows() const = 0;
  // Starts connecting to the display in the background, when a report is
  // going to ask for the list.
  virtual void PrepareDisplay() const {}
};

}  // namespace korvane
