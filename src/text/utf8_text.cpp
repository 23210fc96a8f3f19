/*
 * Works on the bits of single bytes and does not check that the UTF-8 is well formed.
 */
#include "text/utf8_text.h"

#include <algorithm>
#include <cctype>

namespace korvane {

std::string CutToCharacters(std::string_view utf8, size_t max_chars) {
  size_t chars = 0;
  for (size_t i = 0; i < utf8.size(); ++i) {
    // Continuation bytes (10xxxxxx) belong to the character before them.
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) continue;
    // Tested only where a character starts, so the last one kept brings its continuation bytes
    // along.
    if (chars == max_chars) return std::string(utf8.substr(0, i));
    ++chars;
  }
  return std::string(utf8);
}

bool LessIgnoringCase(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
  const auto [ia, ib] =
      std::mismatch(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) { return lower(x) == lower(y); });
  // One text is a prefix of the other, case aside: the shorter goes first, and at equal length the
  // bytes decide, so "ABC" precedes "abc".
  if (ia == a.end() || ib == b.end()) {
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
  }
  return lower(*ia) < lower(*ib);
}

std::string Latin1ToUtf8(std::string_view latin1) {
  std::string utf8;
  utf8.reserve(latin1.size());
  for (unsigned char c : latin1) {
    if (c < 0x80) {
      utf8 += static_cast<char>(c);
    } else {
      // The top two bits go into the lead byte and the low six into the next: E9 becomes C3 A9.
      utf8 += static_cast<char>(0xC0 | (c >> 6));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return utf8;
}

}  // namespace korvane
