#pragma once
// A code table over one byte: every value 00h-FFh has a text, the listed codes
// their own and every other code the table's default. Built at compile time
// from a short list of (code, text) pairs, so a lookup is a plain index and can
// never run out of range. Every byte-coded field of the records uses this form.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "smbios/tables/coded_text.h"

namespace korvane {

struct ByteCodeText {
  uint8_t code;
  std::string_view text;
};

class ByteTextTable {
 public:
  constexpr ByteTextTable(std::string_view fallback, std::initializer_list<ByteCodeText> listed) {
    texts_.fill(fallback);
    for (const ByteCodeText& entry : listed) {
      texts_[entry.code] = entry.text;
      listed_[entry.code] = true;
    }
  }

  constexpr std::string_view operator[](uint8_t code) const { return texts_[code]; }
  // True when a row of the table names the code.
  constexpr bool Lists(uint8_t code) const { return listed_[code]; }
  // A field's code and text. An absent field has no code and prints the
  // text of `absent`, as the report always has.
  constexpr CodedText Decode(std::optional<uint8_t> code, uint8_t absent = 0) const {
    if (!code) return {std::nullopt, texts_[absent], false};
    return {*code, texts_[*code], listed_[*code]};
  }
  // The texts of the listed codes in code order, each once.
  std::vector<std::string_view> ListedTexts() const {
    std::vector<std::string_view> texts;
    for (unsigned code = 0; code < texts_.size(); ++code) {
      if (listed_[code]) AppendOnce(texts, texts_[code]);
    }
    return texts;
  }

 private:
  std::array<std::string_view, 256> texts_{};
  std::array<bool, 256> listed_{};
};

}  // namespace korvane
