#pragma once
// A code table over a 16-bit word: too many values for a table with a slot per
// code, so it lists rows of (first, last, text). The first row that holds the
// code gives its text, so single codes listed before a wide range override it;
// a code in no row reads the table's default.

#include <cstdint>
#include <span>
#include <string_view>

namespace korvane {

struct WordCodeText {
  uint16_t first;
  uint16_t last;
  std::string_view text;
};

class WordTextTable {
 public:
  constexpr WordTextTable(std::string_view fallback, std::span<const WordCodeText> rows)
      : fallback_(fallback), rows_(rows) {}

  constexpr std::string_view operator[](uint16_t code) const {
    for (const WordCodeText& row : rows_) {
      if (code >= row.first && code <= row.last) return row.text;
    }
    return fallback_;
  }

 private:
  std::string_view fallback_;
  std::span<const WordCodeText> rows_;
};

}  // namespace korvane
