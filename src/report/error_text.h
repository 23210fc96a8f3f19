#pragma once
// The text of the application's error box.

#include <string>
#include <string_view>

namespace korvane {

// The message with a period added when its last character's code is above
// that of the period (a letter, a digit), and nothing added otherwise.
std::string ErrorBoxText(std::string_view message);

}  // namespace korvane
