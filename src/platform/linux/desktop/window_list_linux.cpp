/*
 * Lists the children of the X root window with their class, title, id and process id, or explains
 * in a remark why there are none. TopLevelWindows takes the shared connection, asks for the window
 * tree, fetches the properties of all windows together and then decodes them window by window with
 * the helpers above it. The helpers turn missing or malformed properties into an empty text or 0,
 * so one odd window never spoils the list. NoWindowsRemark reads the session's state, so it is
 * called only after Get has returned no display.
 */
#include "platform/linux/desktop/window_list_linux.h"

#include <X11/Xatom.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "platform/linux/libs/x11_library_linux.h"
#include "platform/linux/desktop/window_properties_linux.h"
#include "platform/linux/desktop/x_display_linux.h"
#include "text/utf8_text.h"

namespace korvane {
namespace {

// A text property as UTF-8: UTF8_STRING as it is, STRING from Latin-1, other
// encodings (COMPOUND_TEXT) through Xlib.
std::string PropertyText(Display* display, const XProperty& property, Atom utf8_string) {
  // Type None is how X reports a property the window does not have; text must come in 8-bit items.
  if (property.type == None || property.format != 8) return "";
  // Only the text before the first NUL is used; without a NUL, find gives npos and the whole data
  // is kept.
  const std::string_view text = std::string_view(property.data).substr(0, property.data.find('\0'));
  if (property.type == utf8_string) return std::string(text);
  if (property.type == XA_STRING) return Latin1ToUtf8(text);
  std::string bytes = property.data;  // Xlib reads it as a C string
  XTextProperty held{reinterpret_cast<unsigned char*>(bytes.data()), property.type, 8, property.items};
  char** list = nullptr;
  int count = 0;
  std::string converted;
  // Failures are negative, while a positive result counts characters that could not be converted.
  // Comparing with >= Success therefore keeps a partly converted title rather than dropping it.
  if (X11()->Xutf8TextPropertyToTextList(display, &held, &list, &count) >= Success && list != nullptr) {
    if (count > 0 && list[0] != nullptr) converted = list[0];
    // Xlib allocated the list and its strings together; the first string has been copied by now.
    X11()->XFreeStringList(list);
  }
  return converted;
}

// _NET_WM_NAME, else WM_NAME.
std::string WindowTitle(Display* display, const WindowProperties& properties, Atom utf8_string) {
  std::string title = PropertyText(display, properties[kNetWmName], utf8_string);
  // An empty _NET_WM_NAME falls back to WM_NAME just as a missing one does.
  return title.empty() ? PropertyText(display, properties[kWmName], utf8_string) : title;
}

// WM_CLASS holds the instance name and the class name, each ended by a NUL.
std::string WindowClass(const XProperty& wm_class) {
  if (wm_class.type != XA_STRING || wm_class.format != 8) return "";
  // For "xterm", NUL, "XTerm", NUL, the first NUL is at 5, the rest starts at 6 and the result is
  // "XTerm". Data with no NUL has no class part and gives an empty text; a missing final NUL is
  // tolerated.
  const size_t end_of_name = wm_class.data.find('\0');
  if (end_of_name == std::string::npos) return "";
  const std::string_view rest = std::string_view(wm_class.data).substr(end_of_name + 1);
  return std::string(rest.substr(0, rest.find('\0')));
}

uint64_t WindowPid(const XProperty& pid) {
  // The property reader stores 32-bit items in 4 bytes each, not as Xlib's longs, so the size is
  // compared with uint32_t. Anything but a single such item gives 0, meaning no process id is
  // known.
  if (pid.type != XA_CARDINAL || pid.format != 32 || pid.items != 1 || pid.data.size() != sizeof(uint32_t)) return 0;
  uint32_t value = 0;
  std::memcpy(&value, pid.data.data(), sizeof value);
  return value;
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

// Without a display passed in, the source makes its own session, which is why the methods use
// display_ without a null check.
LinuxWindowListSource::LinuxWindowListSource(std::shared_ptr<XDisplaySession> display)
    : display_(display ? std::move(display) : std::make_shared<XDisplaySession>()) {}

void LinuxWindowListSource::PrepareDisplay() const { display_->StartOpening(); }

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
  // One answer for the three atoms.
  const char* names[] = {"_NET_WM_NAME", "_NET_WM_PID", "UTF8_STRING"};
  // The order of the names, this array and the structured binding below must agree. False has the
  // server create atoms that do not exist yet, so a lookup does not come back as None merely
  // because no program has used the name.
  Atom atoms[3] = {};
  x11->XInternAtoms(dpy, const_cast<char**>(names), 3, False, atoms);
  const auto [net_wm_name, net_wm_pid, utf8_string] = atoms;

  Window root_return = 0;
  Window parent_return = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  // A zero status means the query failed, which gets its own remark so that it is not mistaken for
  // a desktop without windows.
  if (x11->XQueryTree(dpy, DefaultRootWindow(dpy), &root_return, &parent_return, &children, &count) == 0) {
    list.remark = std::string(kCannotList) + "the X server refused to list them.";
    return list;
  }
  // The ids are copied so that Xlib's array can be freed at once. X returns no array when there
  // are no children, and the count is then taken as 0. The order is the server's stacking order,
  // bottommost first.
  const std::vector<Window> windows(children, children + (children != nullptr ? count : 0));
  if (children != nullptr) x11->XFree(children);
  const std::vector<WindowProperties> properties = ReadWindowProperties(dpy, windows, net_wm_name, net_wm_pid);
  list.windows.reserve(windows.size());
  // properties has one entry per window in the same order, so a single index serves both. A window
  // that closed in the meantime stays in the list with empty texts and process id 0.
  for (size_t i = 0; i < windows.size(); ++i) {
    list.windows.push_back(TopLevelWindow{WindowClass(properties[i][kWmClass]),
                                          WindowTitle(dpy, properties[i], utf8_string),
                                          static_cast<uint64_t>(windows[i]), WindowPid(properties[i][kNetWmPid])});
  }
  // Set even when windows were found, because under Wayland a filled list can still be incomplete.
  if (wayland) list.remark = kXWaylandRemark;
  return list;
}

}  // namespace korvane
