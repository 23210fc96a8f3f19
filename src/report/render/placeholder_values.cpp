#include "report/render/placeholder_values.h"
#include "text/ascii_text.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace korvane {
namespace {

// Lower case. Firmware setup tools and board makers' templates write these
// where the maker of the machine was to fill in its own value (most are
// found in the tables of tests/data/smbios).
constexpr std::string_view kPlaceholderTexts[] = {
    "to be filled by o.e.m.",
    "to be filled by o.e.m",
    "fill by oem",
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
    "oem chassis manufacturer",
    "oem chassis version",
    "oem chassis serial number",
    "type1family",
    "type2 - board vendor name1",
    "type2 - board product name1",
    "type2 - board version",
    "type2 - board serial number",
    "type2 - board asset tag",
    "sku",
    "serial",
    "serial number",
    "asset tag",
    "asset tag#",
    "no asset tag",
    "no asset information",
    "no enclosure",
    "not specified",
    "not applicable",
    "not available",
    "not provided",
    "not defined",
    "undefined",
    "none",
    "null",
    "n/a",
    "na",
    "unknown",
    "invalid",
    "empty",
    "[empty]",
    "no dimm",
    "oem",
    "o.e.m.",
    "0123456789",
    "123456789",
    "1234567890",
    "1234567890.",
    "9876543210",
    "atn12345678901234567",
    "bsn12345678901234567",
};

// Templates firmware numbers per slot or unit; "#" stands for any run of
// digits, none included ("SerNum0", "Dimm3_AssetTag").
constexpr std::string_view kNumberedTemplates[] = {"manufacturer#", "sernum#", "partnum#", "assettagnum#",
                                                   "dimm#_assettag"};

bool IsAscii(char c) { return static_cast<unsigned char>(c) < 0x80; }
// What firmware puts between groups of digits.
bool IsSeparator(char c) { return c == ' ' || c == '-' || c == ':' || c == '.'; }

// Only `digit` (either case) and separators, at least `least` of it.
bool OnlyRepeated(std::string_view text, char digit, size_t least) {
  size_t count = 0;
  for (char c : text) {
    if (AsciiLower(c) == digit) {
      ++count;
    } else if (!IsSeparator(c)) {
      return false;
    }
  }
  return count >= least;
}

// The text against one template: "#" takes the digits that stand there.
bool FitsTemplate(std::string_view lower, std::string_view pattern) {
  const size_t hash = pattern.find('#');
  const std::string_view head = pattern.substr(0, hash);
  const std::string_view tail = pattern.substr(hash + 1);
  if (!lower.starts_with(head) || !lower.ends_with(tail) || lower.size() < head.size() + tail.size()) return false;
  const std::string_view digits = lower.substr(head.size(), lower.size() - head.size() - tail.size());
  return std::all_of(digits.begin(), digits.end(), IsAsciiDigit);
}

}  // namespace

std::span<const std::string_view> PlaceholderTexts() { return kPlaceholderTexts; }
std::span<const std::string_view> NumberedPlaceholderTemplates() { return kNumberedTemplates; }

bool IsPlaceholderValue(std::string_view text) {
  const std::string_view value = TrimmedBlanks(text);
  if (value.empty()) return true;
  if (std::all_of(value.begin(), value.end(), [](char c) { return static_cast<unsigned char>(c) == 0xFF; })) {
    return true;
  }
  if (OnlyRepeated(value, '0', 1) || OnlyRepeated(value, 'f', 2) || OnlyRepeated(value, 'x', 2)) return true;
  if (std::none_of(value.begin(), value.end(),
                   [](char c) { return IsAsciiDigit(c) || IsAsciiLetter(c) || !IsAscii(c); })) {
    return true;
  }
  std::string lower(value);
  std::transform(lower.begin(), lower.end(), lower.begin(), AsciiLower);
  return std::find(std::begin(kPlaceholderTexts), std::end(kPlaceholderTexts), lower) != std::end(kPlaceholderTexts) ||
         std::any_of(std::begin(kNumberedTemplates), std::end(kNumberedTemplates),
                     [&lower](std::string_view pattern) { return FitsTemplate(lower, pattern); });
}

}  // namespace korvane
