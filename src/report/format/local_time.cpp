/*
 * Formats a moment as local time with its UTC offset, which is worked out from the calendar
 * fields, not asked of the system.
 */
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "report/format/civil_date.h"
#include "report/format/local_time.h"

namespace korvane {

std::string Iso8601LocalTime(std::time_t moment) {
  const std::tm local = LocalTime(moment);
  const CivilDate date{local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                       static_cast<unsigned>(local.tm_mday)};
  // Counts the local fields as if they were UTC, so the difference from the moment is the offset.
  // A leap second counts as 59 here but is printed unchanged.
  const int64_t local_seconds =
      DaysFromCivil(date) * 86400 + local.tm_hour * 3600 + local.tm_min * 60 + std::min(local.tm_sec, 59);
  const int64_t offset_minutes = (local_seconds - static_cast<int64_t>(moment)) / 60;
  // The sign is printed apart: -210 minutes becomes "-03:30".
  const int64_t magnitude = std::llabs(offset_minutes);
  char text[64];
  std::snprintf(text, sizeof text, "%04lld-%02d-%02dT%02d:%02d:%02d%c%02lld:%02lld", static_cast<long long>(date.year),
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                offset_minutes < 0 ? '-' : '+', static_cast<long long>(magnitude / 60),
                static_cast<long long>(magnitude % 60));
  return text;
}

}  // namespace korvane
