#pragma once
// Gregorian calendar arithmetic on day counts, for dates the report prints
// without going through the C library's time zone handling.

#include <cstdint>
#include <ctime>
#include <string>

namespace korvane {

struct CivilDate {
  int64_t year = 1970;
  unsigned month = 1;  // 1..12
  unsigned day = 1;    // 1..31
};

// Days since 1970-01-01 (negative before it).
int64_t DaysFromCivil(const CivilDate& date);
CivilDate CivilFromDays(int64_t days);
bool IsValidCivilDate(const CivilDate& date);
// "2009-06-15".
std::string IsoDate(const CivilDate& date);

// A std::tm for the date at 00:00:00, weekday and day of the year included,
// so that any strftime picture prints it correctly.
std::tm DateTm(const CivilDate& date);

}  // namespace korvane
