#pragma once
// A moment as the user's local calendar time, by the system's thread-safe call
// (local_time_posix.cpp, local_time_windows.cpp).

#include <ctime>

namespace korvane {

std::tm LocalTime(std::time_t moment);

}  // namespace korvane
