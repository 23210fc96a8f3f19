#pragma once
// The version text of the OpenGL implementation, asked through a context on
// a hidden window; empty when none can be made.

#include <string>

namespace korvane {

std::string WindowsOpenGlVersion();

}  // namespace korvane
