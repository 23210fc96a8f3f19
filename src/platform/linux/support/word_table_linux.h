#pragma once
// The value a table gives a word a system file holds ("connected",
// "Charging"), for the files whose words name a state.

#include <optional>
#include <string>

namespace korvane {

template <typename Value>
struct WordValue {
  const char* word;
  Value value;
};

// The value of the table's entry for `word`; `fallback` for a word it does
// not hold or no word at all.
template <typename Value, size_t N>
Value ValueOfWord(const WordValue<Value> (&table)[N], const std::optional<std::string>& word, Value fallback) {
  for (const WordValue<Value>& entry : table) {
    if (word == entry.word) return entry.value;
  }
  return fallback;
}

}  // namespace korvane
