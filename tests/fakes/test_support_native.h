#pragma once
// The system half of the test helpers (test_support_posix.cpp,
// test_support_windows.cpp).

#include <string>

namespace korvane::testing {

// Creates a fresh, private folder under the system's temporary folder.
std::string MakeTempFolder();

}  // namespace korvane::testing
