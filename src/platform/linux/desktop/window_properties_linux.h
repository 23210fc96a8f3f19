#pragma once
// The few properties of each top-level window that the window list shows,
// read for every window at once. Through the XCB connection under the Xlib
// display (libX11-xcb) every request goes out before the first answer is
// awaited, so a desktop of a hundred windows costs one wait for the server
// instead of some hundreds. Without libX11-xcb they are read one by one.

#include <X11/Xlib.h>

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace korvane {

// A property as the server sent it.
struct XProperty {
  Atom type = None;  // None: the window has no such property, or is gone
  int format = 0;    // bits per item: 8, 16 or 32
  unsigned long items = 0;
  std::string data;  // the items; 32-bit ones as uint32_t, as on the wire
};

// The properties read of each window, by index.
enum WindowProperty : size_t { kNetWmName, kWmName, kWmClass, kNetWmPid, kWindowPropertyCount };
using WindowProperties = std::array<XProperty, kWindowPropertyCount>;

enum class PropertyFetch { kAllAtOnce, kOneByOne };

// The properties of each window, in the order given. kAllAtOnce reads them
// one by one when libX11-xcb is missing.
std::vector<WindowProperties> ReadWindowProperties(Display* display, const std::vector<Window>& windows,
                                                   Atom net_wm_name, Atom net_wm_pid,
                                                   PropertyFetch fetch = PropertyFetch::kAllAtOnce);

}  // namespace korvane
