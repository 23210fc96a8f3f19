#include "platform/linux/window_list_linux.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <memory>
#include <string_view>

#include "text/utf8_text.h"

namespace korvane {
namespace {

// A window may close while it is being read; Xlib's default handler would end
// the program on the BadWindow that follows. This one ignores the error and
// the read just finds nothing.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

class ScopedErrorHandler {
 public:
  ScopedErrorHandler() : previous_(XSetErrorHandler(IgnoreXError)) {}
  ~ScopedErrorHandler() { XSetErrorHandler(previous_); }
  ScopedErrorHandler(const ScopedErrorHandler&) = delete;
  ScopedErrorHandler& operator=(const ScopedErrorHandler&) = delete;

 private:
  XErrorHandler previous_;
};

struct DisplayCloser {
  void operator()(Display* display) const { XCloseDisplay(display); }
};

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
  if (Xutf8TextPropertyToTextList(display, &property, &list, &count) >= Success && list != nullptr) {
    if (count > 0 && list[0] != nullptr) converted = list[0];
    XFreeStringList(list);
  }
  return converted;
}

std::string WindowTitle(Display* display, Window window, Atom net_wm_name, Atom utf8_string) {
  XTextProperty property{};
  std::string title;
  if (XGetTextProperty(display, window, &property, net_wm_name) != 0 && property.value != nullptr) {
    title = PropertyText(display, property, utf8_string);
    XFree(property.value);
    if (!title.empty()) return title;
  }
  property = XTextProperty{};
  if (XGetWMName(display, window, &property) != 0 && property.value != nullptr) {
    title = PropertyText(display, property, utf8_string);
    XFree(property.value);
  }
  return title;
}

std::string WindowClass(Display* display, Window window) {
  XClassHint hint{};
  std::string class_name;
  if (XGetClassHint(display, window, &hint) != 0) {
    if (hint.res_class != nullptr) class_name = hint.res_class;
    XFree(hint.res_name);
    XFree(hint.res_class);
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
  if (XGetWindowProperty(display, window, net_wm_pid, 0, 1, False, XA_CARDINAL, &type, &format, &count, &remaining,
                         &data) == Success &&
      data != nullptr) {
    // Xlib hands 32-bit items over as longs.
    if (type == XA_CARDINAL && format == 32 && count == 1)
      pid = static_cast<uint32_t>(*reinterpret_cast<unsigned long*>(data));
  }
  if (data != nullptr) XFree(data);
  return pid;
}

bool IsSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && value[0] != '\0';
}

}  // namespace

WindowList LinuxWindowListSource::TopLevelWindows() const {
  WindowList list;
  if (!IsSet("DISPLAY")) {
    // Nothing configured is an empty list; Wayland without X is a failure.
    list.enumerated = !IsSet("WAYLAND_DISPLAY");
    return list;
  }
  std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
  if (!display) {
    list.enumerated = false;
    return list;
  }
  ScopedErrorHandler ignore_errors;
  Display* dpy = display.get();
  const Atom net_wm_name = XInternAtom(dpy, "_NET_WM_NAME", False);
  const Atom net_wm_pid = XInternAtom(dpy, "_NET_WM_PID", False);
  const Atom utf8_string = XInternAtom(dpy, "UTF8_STRING", False);

  Window root_return = 0;
  Window parent_return = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(dpy, DefaultRootWindow(dpy), &root_return, &parent_return, &children, &count) == 0) {
    list.enumerated = false;
    return list;
  }
  list.windows.reserve(count);
  for (unsigned int i = 0; i < count; ++i) {
    const Window window = children[i];
    list.windows.push_back(TopLevelWindow{WindowClass(dpy, window), WindowTitle(dpy, window, net_wm_name, utf8_string),
                                          static_cast<uint64_t>(window), WindowPid(dpy, window, net_wm_pid)});
  }
  if (children != nullptr) XFree(children);
  // Let the errors of windows that closed meanwhile arrive while the
  // handler that ignores them is still in place.
  XSync(dpy, False);
  return list;
}

}  // namespace korvane
