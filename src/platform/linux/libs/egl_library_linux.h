#pragma once
// libEGL, opened only to read the OpenGL version.

#include <EGL/egl.h>

#include "platform/linux/libs/dynamic_library_linux.h"
#include "platform/linux/libs/optional_libraries_linux.h"

namespace korvane {

// clang-format off
#define KORVANE_EGL_FUNCTIONS(F) \
  F(eglBindAPI)                  \
  F(eglChooseConfig)             \
  F(eglCreateContext)            \
  F(eglDestroyContext) F(eglGetProcAddress) F(eglInitialize) F(eglMakeCurrent) F(eglQueryString) F(eglTerminate)
// clang-format on
KORVANE_LIBRARY_TABLE(EglLibrary, KORVANE_EGL_FUNCTIONS)

inline const EglLibrary* Egl() { return OnceLoaded<EglLibrary, kEglSonames>(); }

}  // namespace korvane
