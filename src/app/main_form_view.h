#pragma once
// What the window logic needs from the window itself, whatever the toolkit.

#include <string>
#include <vector>

namespace korvane {

// The five option boxes, named as on the window.
enum class OptionBox { chk1, chk2, chk3, chk4, chk5 };

class MainFormView {
 public:
  virtual ~MainFormView() = default;
  virtual bool IsChecked(OptionBox box) const = 0;
  // Sets the box's state without running its click handler.
  virtual void SetChecked(OptionBox box, bool checked) = 0;
  // The status bar's one simple panel; painted at once, also while the
  // report is being written.
  virtual void SetStatusText(const std::string& text) = 0;
  // Remarks gathered during a report, shown once without a modal box; an
  // empty list takes away the previous ones.
  virtual void ShowRemarks(const std::vector<std::string>& remarks) = 0;
  virtual void Close() = 0;
};

// The one-shot timer of the HTML copy.
class HtmlCopyTimer {
 public:
  virtual ~HtmlCopyTimer() = default;
  // Enabling an enabled timer changes nothing.
  virtual void Enable() = 0;
  virtual void Disable() = 0;
};

}  // namespace korvane
