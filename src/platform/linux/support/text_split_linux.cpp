/*
 * Cuts text into views of the caller's characters, which must outlive the result: "a,,b," gives
 * "a", "" and "b", and empty text gives no pieces.
 */
#include "platform/linux/support/text_split_linux.h"

namespace korvane {

std::vector<std::string_view> SplitText(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(separator, start);
    if (end == std::string_view::npos) end = text.size();
    pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

}  // namespace korvane
