#pragma once
// The text of the "Platform: " line.

#include <string>

#include "platform/identity.h"

namespace korvane {

// The Windows family name for a Win32 platform; the kernel's name otherwise.
std::string PlatformText(const OsVersion& version);

}  // namespace korvane
