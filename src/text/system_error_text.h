#pragma once
// The system's own text for an error code. Windows builds only.

#include <cstdint>
#include <string>

namespace korvane {

// FormatMessage's text for a Win32 error code (UTF-8, without the trailing
// line break); "error N" when the system has no text for it.
std::string SystemErrorText(uint32_t code);

}  // namespace korvane
