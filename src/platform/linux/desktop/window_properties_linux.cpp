#include "platform/linux/desktop/window_properties_linux.h"

#include <X11/Xatom.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/linux/libs/x11_library_linux.h"

namespace korvane {
namespace {

// What each property is asked for with: its type (AnyPropertyType for the
// titles, whose encoding varies) and the most 32-bit units read, as Xlib's
// own XGetTextProperty, XGetClassHint and a one-item read ask.
struct PropertyRequest {
  Atom type;
  long length;
};

std::array<PropertyRequest, kWindowPropertyCount> Requests() {
  std::array<PropertyRequest, kWindowPropertyCount> requests{};
  requests[kNetWmName] = {AnyPropertyType, 1000000};
  requests[kWmName] = {AnyPropertyType, 1000000};
  requests[kWmClass] = {XA_STRING, BUFSIZ};
  requests[kNetWmPid] = {XA_CARDINAL, 1};
  return requests;
}

std::array<Atom, kWindowPropertyCount> Names(Atom net_wm_name, Atom net_wm_pid) {
  std::array<Atom, kWindowPropertyCount> names{};
  names[kNetWmName] = net_wm_name;
  names[kWmName] = XA_WM_NAME;
  names[kWmClass] = XA_WM_CLASS;
  names[kNetWmPid] = net_wm_pid;
  return names;
}

size_t ItemBytes(int format) { return format == 32 ? 4 : format == 16 ? 2 : 1; }

// Xlib hands 16- and 32-bit items over as shorts and longs; the property
// keeps them at their size on the wire.
XProperty FromXlib(Atom type, int format, unsigned long items, const unsigned char* data) {
  XProperty property{type, format, items, {}};
  if (data == nullptr || type == None) return property;
  if (format == 8) {
    property.data.assign(reinterpret_cast<const char*>(data), items);
    return property;
  }
  property.data.reserve(items * ItemBytes(format));
  for (unsigned long i = 0; i < items; ++i) {
    if (format == 32) {
      const auto item = static_cast<uint32_t>(reinterpret_cast<const unsigned long*>(data)[i]);
      property.data.append(reinterpret_cast<const char*>(&item), sizeof item);
    } else {
      const auto item = static_cast<uint16_t>(reinterpret_cast<const unsigned short*>(data)[i]);
      property.data.append(reinterpret_cast<const char*>(&item), sizeof item);
    }
  }
  return property;
}

XProperty ReadOne(Display* display, Window window, Atom name, const PropertyRequest& request) {
  const X11Library* x11 = X11();
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  XProperty property;
  if (x11->XGetWindowProperty(display, window, name, 0, request.length, False, request.type, &type, &format, &items,
                              &after, &data) == Success) {
    property = FromXlib(type, format, items, data);
  }
  if (data != nullptr) x11->XFree(data);
  return property;
}

std::vector<WindowProperties> ReadOneByOne(Display* display, const std::vector<Window>& windows,
                                           const std::array<Atom, kWindowPropertyCount>& names) {
  const auto requests = Requests();
  std::vector<WindowProperties> read(windows.size());
  for (size_t w = 0; w < windows.size(); ++w) {
    for (size_t p = 0; p < kWindowPropertyCount; ++p) read[w][p] = ReadOne(display, windows[w], names[p], requests[p]);
  }
  return read;
}

// Every request is queued first; the answers are then taken in order. A
// window that closed meanwhile answers with an error, which is dropped here
// and never reaches Xlib's error handler.
std::vector<WindowProperties> ReadAllAtOnce(const XcbLibrary& xcb, xcb_connection_t* connection,
                                            const std::vector<Window>& windows,
                                            const std::array<Atom, kWindowPropertyCount>& names) {
  const auto requests = Requests();
  std::vector<xcb_get_property_cookie_t> cookies;
  cookies.reserve(windows.size() * kWindowPropertyCount);
  for (const Window window : windows) {
    for (size_t p = 0; p < kWindowPropertyCount; ++p) {
      cookies.push_back(xcb.xcb_get_property(
          connection, 0, static_cast<xcb_window_t>(window), static_cast<xcb_atom_t>(names[p]),
          static_cast<xcb_atom_t>(requests[p].type), 0, static_cast<uint32_t>(requests[p].length)));
    }
  }
  std::vector<WindowProperties> read(windows.size());
  for (size_t i = 0; i < cookies.size(); ++i) {
    xcb_generic_error_t* error = nullptr;
    xcb_get_property_reply_t* reply = xcb.xcb_get_property_reply(connection, cookies[i], &error);
    std::free(error);
    if (reply == nullptr) continue;
    XProperty& property = read[i / kWindowPropertyCount][i % kWindowPropertyCount];
    property.type = reply->type;
    property.format = reply->format;
    // A property of another type than the one asked for comes without items.
    const int length = xcb.xcb_get_property_value_length(reply);
    property.items = static_cast<unsigned long>(length) / ItemBytes(reply->format);
    property.data.assign(static_cast<const char*>(xcb.xcb_get_property_value(reply)), static_cast<size_t>(length));
    std::free(reply);
  }
  return read;
}

}  // namespace

std::vector<WindowProperties> ReadWindowProperties(Display* display, const std::vector<Window>& windows,
                                                   Atom net_wm_name, Atom net_wm_pid, PropertyFetch fetch) {
  if (windows.empty()) return {};  // loads no library
  const auto names = Names(net_wm_name, net_wm_pid);
  if (fetch == PropertyFetch::kAllAtOnce) {
    const X11XcbLibrary* bridge = X11Xcb();
    const XcbLibrary* xcb = bridge != nullptr ? Xcb() : nullptr;
    if (xcb != nullptr) return ReadAllAtOnce(*xcb, bridge->XGetXCBConnection(display), windows, names);
  }
  return ReadOneByOne(display, windows, names);
}

}  // namespace korvane
