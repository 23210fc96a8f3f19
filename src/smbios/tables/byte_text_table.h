#pragma once
// A code table over one byte: every value 00h-FFh has a text, the listed codes
// their own and every other code the table's default. Built at compile time
// from a short list of (code, text) pairs, so a lookup is a plain index and can
// never run out of range. Every byte-coded field of the records uses this form.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace korvane {

struct ByteCodeText {
  uint8_t code;
  std::string_view text;
};

class ByteTextTable {
 public:
  constexpr ByteTextTable(std::string_view fallback, std::initializer_list<ByteCodeText> listed) {
    texts_.fill(fallback);
    for (const ByteCodeText& entry : listed) texts_[entry.code] = entry.text;
  }

  constexpr std::string_view operator[](uint8_t code) const { return texts_[code]; }

 private:
  std::array<std::string_view, 256> texts_{};
};

}  // namespace korvane
