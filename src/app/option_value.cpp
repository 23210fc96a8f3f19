#include "app/option_value.h"

#include <optional>

namespace korvane {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads the text as a floating-point number the way the option store always
// has; returns whether the number is non-zero, or nothing when the text is not
// a number. Only the digits matter for that, so nothing is converted.
std::optional<bool> ReadNumber(std::string_view text, std::string_view decimal_separator) {
  size_t i = 0;
  const auto skip_blanks = [&] {
    while (i < text.size() && text[i] == ' ') ++i;
  };
  skip_blanks();
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  bool any_digit = false;
  bool non_zero = false;
  const auto read_digits = [&] {
    while (i < text.size() && IsDigit(text[i])) {
      any_digit = true;
      non_zero = non_zero || text[i] != '0';
      ++i;
    }
  };
  read_digits();
  if (!decimal_separator.empty() && text.substr(i).starts_with(decimal_separator)) {
    i += decimal_separator.size();
    read_digits();
  }
  if (!any_digit) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const size_t exponent_start = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    if (i == exponent_start) return std::nullopt;
  }
  skip_blanks();
  if (i != text.size()) return std::nullopt;
  return non_zero;
}

bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

InvalidOptionValue::InvalidOptionValue(const std::string& stored)
    : std::runtime_error("'" + stored + "' is not a valid boolean value") {}

bool ReadOptionValue(std::string_view stored, std::string_view decimal_separator) {
  if (const auto number = ReadNumber(stored, decimal_separator)) return *number;
  if (SameTextIgnoringCase(stored, "True")) return true;
  if (SameTextIgnoringCase(stored, "False")) return false;
  throw InvalidOptionValue(std::string(stored));
}

const char* OptionValueText(bool value) { return value ? "True" : "False"; }

}  // namespace korvane
