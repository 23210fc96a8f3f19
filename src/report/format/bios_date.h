#pragma once
// Reading the date texts firmware stores ("06/15/2009", "2009/06/15",
// "2009-06-15").

#include <cstdint>
#include <optional>
#include <string_view>

#include "report/format/civil_date.h"

namespace korvane {

// Day 0 of the date scale the report falls back to: 30 December 1899.
inline constexpr CivilDate kDayZero{1899, 12, 30};

// Reads the text as month/day/year and, failing that, as year/month/day; a
// year of one or two digits is placed in the century of current_year. Gives
// kDayZero when neither reading is a valid date.
CivilDate ReadBiosDate(std::string_view text, int64_t current_year);

// A date text of the firmware's other records (a battery's manufacture
// date): what ReadBiosDate reads, and year-month-day with "-" (ISO 8601);
// nothing when it forms no valid date.
std::optional<CivilDate> ReadFirmwareDate(std::string_view text, int64_t current_year);

}  // namespace korvane
