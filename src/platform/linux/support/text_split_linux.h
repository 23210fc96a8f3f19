#pragma once

#include <string_view>
#include <vector>

namespace korvane {

// The pieces of text between separators, empty ones included; a separator at
// the very end starts no further piece.
std::vector<std::string_view> SplitText(std::string_view text, char separator);

}  // namespace korvane
