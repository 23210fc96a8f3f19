#pragma once
// Code-to-text tables of the record decoders, kept as data.

#include <cstdint>
#include <span>
#include <string_view>

namespace korvane {

// One code of a sparse table and its text.
struct CodeText {
  uint32_t code;
  std::string_view text;
};

// The text of `code` in a sparse table; `fallback` for a code it does not list.
constexpr std::string_view LookUpCodeText(std::span<const CodeText> table, uint32_t code, std::string_view fallback) {
  for (const CodeText& entry : table) {
    if (entry.code == code) return entry.text;
  }
  return fallback;
}

// The text of `code` in a run of consecutive codes that begins at `first`;
// `fallback` for a code outside the run.
constexpr std::string_view LookUpCodeRun(uint32_t first, std::span<const std::string_view> run, uint32_t code,
                                         std::string_view fallback) {
  if (code < first || code - first >= run.size()) return fallback;
  return run[code - first];
}

}  // namespace korvane
