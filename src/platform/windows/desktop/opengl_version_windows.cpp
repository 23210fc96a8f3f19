/*
 * Makes a throwaway OpenGL context on an invisible 1 by 1 window to read GL_VERSION, then takes
 * everything down again. The steps depend on each other: device context, pixel format, GL context,
 * made current; a failing one ends in an empty text.
 */
#include "platform/windows/desktop/opengl_version_windows.h"

#include <windows.h>
#include <GL/gl.h>

namespace korvane {
namespace {

// A hidden window of the built-in static class, destroyed on every path.
class HiddenWindow {
 public:
  HiddenWindow()
      : window_(CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, GetModuleHandleW(nullptr),
                                nullptr)),
        dc_(window_ != nullptr ? GetDC(window_) : nullptr) {}
  ~HiddenWindow() {
    if (dc_ != nullptr) ReleaseDC(window_, dc_);
    if (window_ != nullptr) DestroyWindow(window_);
  }
  HiddenWindow(const HiddenWindow&) = delete;
  HiddenWindow& operator=(const HiddenWindow&) = delete;
  HDC dc() const { return dc_; }

 private:
  // Declared before dc_, whose initialiser reads it; members are initialised in this order.
  HWND window_;
  HDC dc_;
};

}  // namespace

std::string WindowsOpenGlVersion() {
  const HiddenWindow window;
  if (window.dc() == nullptr) return {};
  PIXELFORMATDESCRIPTOR format{};
  format.nSize = sizeof format;
  format.nVersion = 1;
  format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
  format.iPixelType = PFD_TYPE_RGBA;
  format.cColorBits = 24;
  const int chosen = ChoosePixelFormat(window.dc(), &format);
  if (chosen == 0 || !SetPixelFormat(window.dc(), chosen, &format)) return {};
  const HGLRC context = wglCreateContext(window.dc());
  if (context == nullptr) return {};
  std::string version;
  if (wglMakeCurrent(window.dc(), context)) {
    // glGetString answers null without a current context, and its text belongs to the context, so
    // it is copied before the context goes.
    const auto* text = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (text != nullptr) version = text;
    wglMakeCurrent(nullptr, nullptr);
  }
  wglDeleteContext(context);
  return version;
}

}  // namespace korvane
