#pragma once
// The version the program names itself with, from the build (the project's
// major.minor version).

#include <string_view>

namespace korvane {

inline constexpr std::string_view kProgramVersion = KORVANE_VERSION;

}  // namespace korvane
