#pragma once
// A code field as a table decodes it: the raw code, the text the report
// prints, and whether a row of the table lists the code. An unlisted code
// prints the table's default text, which is no name of it.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace korvane {

struct CodedText {
  // None when the field lies past its structure's Length.
  std::optional<uint16_t> code;
  std::string_view text;
  bool listed = false;
};

// Adds `text` to a table's list of names unless it is there already (two codes
// may share a text).
inline void AppendOnce(std::vector<std::string_view>& texts, std::string_view text) {
  for (std::string_view known : texts) {
    if (known == text) return;
  }
  texts.push_back(text);
}

}  // namespace korvane
