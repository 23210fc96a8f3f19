#pragma once

#include <string>

namespace korvane {

// The GL_VERSION text of the system's OpenGL driver, from a context made
// without any window (EGL, surfaceless where the driver offers it); empty
// when no driver gives one.
std::string ReadOpenGlVersion();

}  // namespace korvane
