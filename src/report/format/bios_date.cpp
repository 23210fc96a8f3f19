/*
 * Turns firmware date texts into calendar dates. SplitDate cuts the text into three numbers
 * without giving them a meaning, MakeDate tries one order of them, and the two public readers
 * choose the separator and the orders to try.
 */
#include "report/format/bios_date.h"

#include <array>
#include <optional>

namespace korvane {
namespace {

// The digit count is kept because the value alone can't tell "09", a short year, from "0009", a
// whole one.
struct DatePart {
  uint32_t value = 0;
  size_t digits = 0;
};

// Three runs of at most four digits separated by `separator`, blanks around
// allowed.
std::optional<std::array<DatePart, 3>> SplitDate(std::string_view text, char separator) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  std::array<DatePart, 3> parts{};
  size_t index = 0;
  // The loop runs one step past the last character, so the end of the text closes the third run as
  // a separator would.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == separator) {
      if (parts[index].digits == 0) return std::nullopt;
      if (i == text.size()) break;
      if (++index == parts.size()) return std::nullopt;
      continue;
    }
    if (text[i] < '0' || text[i] > '9' || parts[index].digits == 4) return std::nullopt;
    parts[index].value = parts[index].value * 10 + static_cast<uint32_t>(text[i] - '0');
    ++parts[index].digits;
  }
  if (index != 2) return std::nullopt;
  return parts;
}

std::optional<CivilDate> MakeDate(DatePart year, DatePart month, DatePart day, int64_t current_year) {
  CivilDate date{year.value, month.value, day.value};
  // With current_year 2026, "09" becomes 2009 and "99" becomes 2099.
  if (year.digits <= 2) date.year += current_year - current_year % 100;
  if (!IsValidCivilDate(date)) return std::nullopt;
  return date;
}

}  // namespace

CivilDate ReadBiosDate(std::string_view text, int64_t current_year) {
  const auto parts = SplitDate(text, '/');
  if (!parts) return kDayZero;
  const auto& [a, b, c] = *parts;
  // Month first wins when both orders are valid: "10/11/12" is 11 October 2012. "2009/06/15" fails
  // here, as 2009 is no month.
  if (auto mdy = MakeDate(c, a, b, current_year)) return *mdy;
  if (auto ymd = MakeDate(a, b, c, current_year)) return *ymd;
  return kDayZero;
}

std::optional<CivilDate> ReadFirmwareDate(std::string_view text, int64_t current_year) {
  const CivilDate date = ReadBiosDate(text, current_year);
  // kDayZero marks failure, so "12/30/1899" also counts as unread here.
  if (DaysFromCivil(date) != DaysFromCivil(kDayZero)) return date;
  // ISO 8601 wants the year whole.
  const auto parts = SplitDate(text, '-');
  if (!parts || (*parts)[0].digits != 4) return std::nullopt;
  return MakeDate((*parts)[0], (*parts)[1], (*parts)[2], current_year);
}

}  // namespace korvane
