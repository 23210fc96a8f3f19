#include "platform/linux/desktop/window_list_linux.h"

#include <X11/Xatom.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "platform/linux/libs/x11_library_linux.h"
#include "platform/linux/desktop/x_display_linux.h"
#include "text/utf8_text.h"

namespace korvane {
namespace {

// A text property as UTF-8: UTF8_STRING as it is, STRING from Latin-1, other
// encodings (COMPOUND_TEXT) through Xlib.
std::string PropertyText(Display* display, XTextProperty& property, Atom utf8_string) {
  if (property.value == nullptr || property.format != 8) return "";
  const std::string_view bytes(reinterpret_cast<const char*>(property.value), property.nitems);
  const std::string_view text = bytes.substr(0, bytes.find('\0'));
  if (property.encoding == utf8_string) return std::string(text);
  if (property.encoding == XA_STRING) return Latin1ToUtf8(text);
  char** list = nullptr;
  int count = 0;
  std::string converted;
  if (X11()->Xutf8TextPropertyToTextList(display, &property, &list, &count) >= Success && list != nullptr) {
    if (count > 0 && list[0] != nullptr) converted = list[0];
    X11()->XFreeStringList(list);
  }
  return converted;
}

std::string WindowTitle(Display* display, Window window, Atom net_wm_name, Atom utf8_string) {
  XTextProperty property{};
  std::string title;
  if (X11()->XGetTextProperty(display, window, &property, net_wm_name) != 0 && property.value != nullptr) {
    title = PropertyText(display, property, utf8_string);
    X11()->XFree(property.value);
    if (!title.empty()) return title;
  }
  property = XTextProperty{};
  if (X11()->XGetWMName(display, window, &property) != 0 && property.value != nullptr) {
    title = PropertyText(display, property, utf8_string);
    X11()->XFree(property.value);
  }
  return title;
}

std::string WindowClass(Display* display, Window window) {
  XClassHint hint{};
  std::string class_name;
  if (X11()->XGetClassHint(display, window, &hint) != 0) {
    if (hint.res_class != nullptr) class_name = hint.res_class;
    X11()->XFree(hint.res_name);
    X11()->XFree(hint.res_class);
  }
  return class_name;
}

uint64_t WindowPid(Display* display, Window window, Atom net_wm_pid) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  uint64_t pid = 0;
  if (X11()->XGetWindowProperty(display, window, net_wm_pid, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                                &remaining, &data) == Success &&
      data != nullptr) {
    // Xlib hands 32-bit items over as longs.
    if (type == XA_CARDINAL && format == 32 && count == 1)
      pid = static_cast<uint32_t>(*reinterpret_cast<unsigned long*>(data));
  }
  if (data != nullptr) X11()->XFree(data);
  return pid;
}

bool IsSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && value[0] != '\0';
}

constexpr const char* kCannotList = "Windows cannot be listed on this desktop: ";

// Why no window is listed, in the words of the desktop's situation.
std::string NoWindowsRemark(const XDisplaySession& session, bool wayland) {
  switch (session.State()) {
    case XDisplayState::kNotSet:
      return std::string(kCannotList) +
             (wayland ? "Wayland does not let programs list its windows, and no X server is available."
                      : "no X display is set.");
    case XDisplayState::kTimedOut:
      return "The X display " + session.TriedName() + " did not answer within " +
             std::to_string(session.Deadline().count()) +
             " ms: its keyboard, screen and mouse values are unknown, and windows cannot be listed on this desktop.";
    case XDisplayState::kNoLibrary:
      return std::string(kCannotList) + "the X library (libX11) is not installed.";
    case XDisplayState::kUnreachable:
    case XDisplayState::kOpen:
      break;
  }
  return std::string(kCannotList) + "the X display " + session.TriedName() + " cannot be reached.";
}

constexpr const char* kXWaylandRemark =
    "Running Process lists the windows shown through XWayland only: native Wayland windows are not included.";

}  // namespace

LinuxWindowListSource::LinuxWindowListSource(std::shared_ptr<XDisplaySession> display)
    : display_(display ? std::move(display) : std::make_shared<XDisplaySession>()) {}

WindowList LinuxWindowListSource::TopLevelWindows() const {
  WindowList list;
  const bool wayland = IsSet("WAYLAND_DISPLAY");
  Display* dpy = display_->Get();
  if (dpy == nullptr) {
    list.remark = NoWindowsRemark(*display_, wayland);
    return list;
  }
  const X11Library* x11 = X11();
  // A window may close while it is being read; the error that follows is
  // ignored and the read just finds nothing.
  ScopedXErrorTrap ignore_errors;
  const Atom net_wm_name = x11->XInternAtom(dpy, "_NET_WM_NAME", False);
  const Atom net_wm_pid = x11->XInternAtom(dpy, "_NET_WM_PID", False);
  const Atom utf8_string = x11->XInternAtom(dpy, "UTF8_STRING", False);

  Window root_return = 0;
  Window parent_return = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (x11->XQueryTree(dpy, DefaultRootWindow(dpy), &root_return, &parent_return, &children, &count) == 0) {
    list.remark = std::string(kCannotList) + "the X server refused to list them.";
    return list;
  }
  list.windows.reserve(count);
  for (unsigned int i = 0; i < count; ++i) {
    const Window window = children[i];
    list.windows.push_back(TopLevelWindow{WindowClass(dpy, window), WindowTitle(dpy, window, net_wm_name, utf8_string),
                                          static_cast<uint64_t>(window), WindowPid(dpy, window, net_wm_pid)});
  }
  if (children != nullptr) x11->XFree(children);
  // Let the errors of windows that closed meanwhile arrive while the
  // handler that ignores them is still in place.
  x11->XSync(dpy, False);
  if (wayland) list.remark = kXWaylandRemark;
  return list;
}

}  // namespace korvane
