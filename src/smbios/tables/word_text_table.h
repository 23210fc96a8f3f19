#pragma once
// A code table over a 16-bit word: too many values for a table with a slot per
// code, so it lists rows of (first, last, text). The first row that holds the
// code gives its text, so single codes listed before a wide range override it;
// a code in no row reads the table's default. A row of one code lists that
// code; a wide row only gives the text of the codes it spans that no single
// row lists ("available for assignment").

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "smbios/tables/coded_text.h"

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
    const WordCodeText* row = RowOf(code);
    return row != nullptr ? row->text : fallback_;
  }
  constexpr bool Lists(uint16_t code) const {
    const WordCodeText* row = RowOf(code);
    return row != nullptr && row->first == row->last;
  }
  constexpr CodedText Decode(uint16_t code) const { return {code, (*this)[code], Lists(code)}; }
  // The texts of the single-code rows in row order, each once.
  std::vector<std::string_view> ListedTexts() const {
    std::vector<std::string_view> texts;
    for (const WordCodeText& row : rows_) {
      if (row.first == row.last) AppendOnce(texts, row.text);
    }
    return texts;
  }

 private:
  constexpr const WordCodeText* RowOf(uint16_t code) const {
    for (const WordCodeText& row : rows_) {
      if (code >= row.first && code <= row.last) return &row;
    }
    return nullptr;
  }

  std::string_view fallback_;
  std::span<const WordCodeText> rows_;
};

}  // namespace korvane
