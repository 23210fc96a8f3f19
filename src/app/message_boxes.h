#pragma once
// The modal message boxes of the window, all captioned "Korvane 1.0".

#include <string>

namespace korvane {

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // A plain message with one OK button; waits for OK.
  virtual void ShowMessage(const std::string& text) = 0;
  // The application's error box: error icon, one OK button. The text is
  // given complete (period rule already applied).
  virtual void ShowError(const std::string& text) = 0;
};

}  // namespace korvane
