#pragma once

#include <string>

namespace korvane {

// The GL_VERSION text of the system's OpenGL driver, from a context made
// without any window (EGL, surfaceless where the driver offers it); empty
// when no driver gives one.
std::string ReadOpenGlVersion();

// Loading a driver takes a noticeable time (a software renderer: a few
// hundred milliseconds) and, once loaded, it stays in the process. So the
// version is read once per process: StartOpenGlVersionProbe begins that read
// in the background (when a report that holds it starts, long before it
// needs the value) and OpenGlVersion waits for it, or reads now when nothing
// started it. Both take the version from the user's cache while the driver
// is unchanged (opengl_cache_linux.h); that check is made at once, and only
// a driver read goes to the background.
void StartOpenGlVersionProbe();
std::string OpenGlVersion();

}  // namespace korvane
