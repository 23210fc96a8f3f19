#pragma once
// A moment as the user's local calendar time, by the system's thread-safe call
// (local_time_posix.cpp, local_time_windows.cpp).

#include <cstdint>
#include <ctime>
#include <string>

namespace korvane {

std::tm LocalTime(std::time_t moment);
// The year of the moment in the user's calendar (where firmware's two-digit
// years are placed).
inline int64_t LocalYear(std::time_t moment) { return LocalTime(moment).tm_year + 1900; }

// "2026-06-15T11:30:45+02:00": the local time with its offset from UTC.
std::string Iso8601LocalTime(std::time_t moment);

}  // namespace korvane
