#pragma once
// Code tables of the decoders: a field value and its fixed text, looked up by
// exact match. A value the table lacks gives the caller's default.

#include <cstdint>
#include <span>
#include <string_view>

namespace korvane {

struct TCodeText {
  uint32_t code;
  std::string_view text;
};

inline std::string_view LookupCodeText(std::span<const TCodeText> table, uint32_t code,
                                       std::string_view fallback) {
  for (const TCodeText& row : table) {
    if (row.code == code) return row.text;
  }
  return fallback;
}

}  // namespace korvane
