#include "report/render/placeholder_values.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace korvane {
namespace {

// Lower case. Firmware setup tools and board makers' templates write these
// where the maker of the machine was to fill in its own value.
constexpr std::string_view kPlaceholderTexts[] = {
    "to be filled by o.e.m.",
    "to be filled by o.e.m",
    "default string",
    "default",
    "system manufacturer",
    "system product name",
    "system version",
    "system serial number",
    "base board serial number",
    "chassis manufacture",
    "chassis version",
    "chassis serial number",
    "sku",
    "serial",
    "serial number",
    "asset tag",
    "asset tag#",
    "no asset tag",
    "no asset information",
    "not specified",
    "not applicable",
    "not available",
    "not provided",
    "none",
    "n/a",
    "na",
    "unknown",
    "invalid",
    "empty",
    "[empty]",
    "no dimm",
    "oem",
    "o.e.m.",
    "x.x",
    "0123456789",
    "123456789",
    "1234567890",
};

constexpr std::string_view kNumberedStems[] = {"manufacturer", "sernum", "partnum", "assettagnum"};

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return Lower(c) >= 'a' && Lower(c) <= 'z'; }
bool IsAscii(char c) { return static_cast<unsigned char>(c) < 0x80; }
// What firmware puts between groups of digits.
bool IsSeparator(char c) { return c == ' ' || c == '-' || c == ':' || c == '.'; }

std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Only `digit` (either case) and separators, at least `least` of it.
bool OnlyRepeated(std::string_view text, char digit, size_t least) {
  size_t count = 0;
  for (char c : text) {
    if (Lower(c) == digit) {
      ++count;
    } else if (!IsSeparator(c)) {
      return false;
    }
  }
  return count >= least;
}

bool IsNumberedStem(std::string_view lower) {
  return std::any_of(std::begin(kNumberedStems), std::end(kNumberedStems), [lower](std::string_view stem) {
    return lower.starts_with(stem) && std::all_of(lower.begin() + stem.size(), lower.end(), IsDigit);
  });
}

}  // namespace

std::span<const std::string_view> PlaceholderTexts() { return kPlaceholderTexts; }
std::span<const std::string_view> NumberedPlaceholderStems() { return kNumberedStems; }

bool IsPlaceholderValue(std::string_view text) {
  const std::string_view value = Trimmed(text);
  if (value.empty()) return true;
  if (std::all_of(value.begin(), value.end(), [](char c) { return static_cast<unsigned char>(c) == 0xFF; })) {
    return true;
  }
  if (OnlyRepeated(value, '0', 1) || OnlyRepeated(value, 'f', 2)) return true;
  if (std::none_of(value.begin(), value.end(), [](char c) { return IsDigit(c) || IsLetter(c) || !IsAscii(c); })) {
    return true;
  }
  std::string lower(value);
  std::transform(lower.begin(), lower.end(), lower.begin(), Lower);
  return std::find(std::begin(kPlaceholderTexts), std::end(kPlaceholderTexts), lower) != std::end(kPlaceholderTexts) ||
         IsNumberedStem(lower);
}

}  // namespace korvane
