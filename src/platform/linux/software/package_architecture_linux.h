#pragma once
// Architecture names of the package databases.

#include <string_view>

namespace korvane {

// Whether a dpkg or rpm architecture name is that of 32-bit code (i386,
// armhf, i686, armv7hl, ...).
bool Is32BitPackageArchitecture(std::string_view architecture);

}  // namespace korvane
