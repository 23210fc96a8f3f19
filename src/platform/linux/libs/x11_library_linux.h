/*
 * Defines four function tables and an accessor for each. Every list is expanded twice by
 * KORVANE_LIBRARY_TABLE: once into pointers typed from the X headers, once into the code that
 * binds them by name. The headers are thus needed to build, while the libraries are looked for on
 * an accessor's first call. Binding is all or nothing per library, so adding a function to a list
 * makes the whole table null wherever the installed library lacks it. A null result is kept for
 * the process and not retried.
 */
#pragma once
// libX11 and libXrandr, opened when an X display is about to be used;
// libX11-xcb and libxcb when many requests go out before their answers.

#include <X11/XKBlib.h>
#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>

#include "platform/linux/libs/dynamic_library_linux.h"
#include "platform/linux/libs/optional_libraries_linux.h"

namespace korvane {

// clang-format off
#define KORVANE_X11_FUNCTIONS(F)                                                                     \
  F(XOpenDisplay)                                                                                    \
  F(XCloseDisplay)                                                                                   \
  F(XFree)                                                                                           \
  F(XFreeStringList)                                                                                 \
  F(XGetKeyboardControl) F(XGetPointerMapping) F(XGetScreenSaver) F(XGetWindowProperty) \
      F(XInternAtoms) F(XListPixmapFormats) F(XQueryTree) F(XSetErrorHandler) F(XSetIOErrorExitHandler)  \
          F(XSetIOErrorHandler) F(XkbAllocKeyboard) F(XkbFreeKeyboard) F(XkbGetControls)        \
              F(XkbGetIndicatorState) F(XkbGetNames) F(XkbQueryExtension) F(Xutf8TextPropertyToTextList)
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

#define KORVANE_X11_XCB_FUNCTIONS(F) F(XGetXCBConnection)
KORVANE_LIBRARY_TABLE(X11XcbLibrary, KORVANE_X11_XCB_FUNCTIONS)

#define KORVANE_XCB_FUNCTIONS(F) \
  F(xcb_get_property) F(xcb_get_property_reply) F(xcb_get_property_value) F(xcb_get_property_value_length)
KORVANE_LIBRARY_TABLE(XcbLibrary, KORVANE_XCB_FUNCTIONS)

inline const X11Library* X11() { return OnceLoaded<X11Library, kX11Sonames>(); }
// Loaded apart from X11(), so it can be null while that table is usable. Its functions work on a
// Display opened through X11().
inline const XrandrLibrary* Xrandr() { return OnceLoaded<XrandrLibrary, kXrandrSonames>(); }
// XGetXCBConnection turns a Display into the connection the xcb functions take, so this table is
// of use only together with X11() and Xcb(); check each for null.
inline const X11XcbLibrary* X11Xcb() { return OnceLoaded<X11XcbLibrary, kX11XcbSonames>(); }
// xcb_get_property sends a request and returns a cookie, and xcb_get_property_reply waits for its
// answer. The caller releases a reply with free().
inline const XcbLibrary* Xcb() { return OnceLoaded<XcbLibrary, kXcbSonames>(); }

}  // namespace korvane
