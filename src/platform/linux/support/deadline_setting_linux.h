#pragma once
// How long a slow source may take, steered by an environment variable for
// tests (KORVANE_X_TIMEOUT_MS, KORVANE_PRINTERS_TIMEOUT_MS).

#include <chrono>

namespace korvane {

// The variable's number of milliseconds (1 to 600000), else the fallback.
std::chrono::milliseconds DeadlineSetting(const char* variable, std::chrono::milliseconds fallback);

}  // namespace korvane
