#pragma once
// libX11 and libXrandr, opened when an X display is about to be used.

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>

#include "platform/linux/libs/dynamic_library_linux.h"
#include "platform/linux/libs/optional_libraries_linux.h"

namespace korvane {

// clang-format off
#define KORVANE_X11_FUNCTIONS(F)                                                                        \
  F(XOpenDisplay)                                                                                       \
  F(XCloseDisplay)                                                                                      \
  F(XFree)                                                                                              \
  F(XFreeStringList)                                                                                    \
  F(XGetClassHint)                                                                                      \
  F(XGetKeyboardControl) F(XGetPointerMapping) F(XGetScreenSaver) F(XGetTextProperty) F(XGetWMName)     \
      F(XGetWindowProperty) F(XInternAtom) F(XListPixmapFormats) F(XQueryTree) F(XSetErrorHandler)      \
          F(XSetIOErrorExitHandler) F(XSetIOErrorHandler) F(XSync) F(XkbFreeKeyboard) F(XkbGetControls) \
              F(XkbGetIndicatorState) F(XkbGetMap) F(XkbGetNamedIndicator) F(XkbQueryExtension)         \
                  F(Xutf8TextPropertyToTextList)
// clang-format on
KORVANE_LIBRARY_TABLE(X11Library, KORVANE_X11_FUNCTIONS)

// clang-format off
#define KORVANE_XRANDR_FUNCTIONS(F)                                                                                \
  F(XRRConfigCurrentRate)                                                                                          \
  F(XRRFreeCrtcInfo)                                                                                               \
  F(XRRFreeOutputInfo)                                                                                             \
  F(XRRFreeScreenConfigInfo)                                                                                       \
  F(XRRFreeScreenResources)                                                                                        \
  F(XRRGetCrtcInfo) F(XRRGetOutputInfo) F(XRRGetOutputPrimary) F(XRRGetScreenInfo) F(XRRGetScreenResourcesCurrent) \
      F(XRRQueryExtension) F(XRRQueryVersion)
// clang-format on
KORVANE_LIBRARY_TABLE(XrandrLibrary, KORVANE_XRANDR_FUNCTIONS)

inline const X11Library* X11() { return OnceLoaded<X11Library, kX11Sonames>(); }
inline const XrandrLibrary* Xrandr() { return OnceLoaded<XrandrLibrary, kXrandrSonames>(); }

}  // namespace korvane
