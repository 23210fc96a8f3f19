/*
 * Reads desktop values through Xlib, XKB and RandR and turns them into the units of the report.
 * The readers take a display that is already open, so libX11 is loaded by then, and hold a
 * ScopedXErrorTrap while they run because the server may refuse a request. Screen size and rate
 * come from a RandR mode first and from the core screen when that fails. The conversion functions
 * make no X calls.
 */
#include "platform/linux/desktop/x_desktop_values_linux.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/linux/support/text_split_linux.h"
#include "platform/linux/libs/x11_library_linux.h"
#include "platform/linux/desktop/x_display_linux.h"

namespace korvane {
namespace {

struct XFreeDeleter {
  void operator()(void* p) const { X11()->XFree(p); }
};

// Indicator names as the X keyboard maps name them.
constexpr std::pair<const char*, bool KeyboardState::*> kLockIndicators[] = {
    {"Num Lock", &KeyboardState::num_lock},
    {"Caps Lock", &KeyboardState::caps_lock},
    {"Scroll Lock", &KeyboardState::scroll_lock},
};
constexpr int kLockIndicatorCount = static_cast<int>(std::size(kLockIndicators));

// The rate is the pixel clock over the pixels of a frame, blanking included: 148500000 / (2200 *
// 1125) gives 60. Double scan sends each line twice and interlace half the lines per field, hence
// the factors. Zero totals would divide by zero, so they give 0.
unsigned RefreshOfMode(const XRRModeInfo& mode) {
  if (mode.hTotal == 0 || mode.vTotal == 0) return 0;
  double lines = static_cast<double>(mode.vTotal);
  if (mode.modeFlags & RR_DoubleScan) lines *= 2;
  if (mode.modeFlags & RR_Interlace) lines /= 2;
  return static_cast<unsigned>(std::lround(static_cast<double>(mode.dotClock) / (mode.hTotal * lines)));
}

// The primary output's mode through RandR 1.3; false when there is none.
bool ReadPrimaryMode(const XrandrLibrary* xr, Display* display, Window root, ScreenInfo& screen) {
  int event_base = 0, error_base = 0, major = 0, minor = 0;
  // The current-resources and primary-output calls below came with RandR 1.3, so an older server
  // is turned away before they are sent.
  if (!xr->XRRQueryExtension(display, &event_base, &error_base) || !xr->XRRQueryVersion(display, &major, &minor) ||
      (major == 1 && minor < 3)) {
    return false;
  }
  std::unique_ptr<XRRScreenResources, decltype(xr->XRRFreeScreenResources)> resources(
      xr->XRRGetScreenResourcesCurrent(display, root), xr->XRRFreeScreenResources);
  if (!resources) return false;
  // The primary output, else the first one that shows something.
  RROutput primary = xr->XRRGetOutputPrimary(display, root);
  RRCrtc crtc_id = 0;
  // Pass 0 looks at the primary output alone; pass 1 runs only if that one drives no CRTC, and
  // takes the first output that does.
  for (int pass = 0; pass < 2 && crtc_id == 0; ++pass) {
    for (int i = 0; i < resources->noutput && crtc_id == 0; ++i) {
      if (pass == 0 && resources->outputs[i] != primary) continue;
      std::unique_ptr<XRROutputInfo, decltype(xr->XRRFreeOutputInfo)> output(
          xr->XRRGetOutputInfo(display, resources.get(), resources->outputs[i]), xr->XRRFreeOutputInfo);
      if (output && output->crtc != 0) crtc_id = output->crtc;
    }
  }
  if (crtc_id == 0) return false;
  std::unique_ptr<XRRCrtcInfo, decltype(xr->XRRFreeCrtcInfo)> crtc(
      xr->XRRGetCrtcInfo(display, resources.get(), crtc_id), xr->XRRFreeCrtcInfo);
  if (!crtc || crtc->mode == 0) return false;
  for (int i = 0; i < resources->nmode; ++i) {
    const XRRModeInfo& mode = resources->modes[i];
    if (mode.id != crtc->mode) continue;
    // Mode sizes are those before rotation: a 1920x1080 mode turned by 90 degrees covers
    // 1080x1920. The screen is written only here, so a false return leaves it untouched for the
    // caller's fallback.
    const bool turned = crtc->rotation & (RR_Rotate_90 | RR_Rotate_270);
    screen.width = turned ? mode.height : mode.width;
    screen.height = turned ? mode.width : mode.height;
    screen.refresh_hz = RefreshOfMode(mode);
    return true;
  }
  return false;
}

// The root window's resource database as it is now (the copy Xlib keeps is
// the one of the moment the display was opened).
std::string ReadResourceManager(Display* display, Window root) {
  const X11Library* x11 = X11();
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  if (x11->XGetWindowProperty(display, root, XA_RESOURCE_MANAGER, 0, 1 << 20, False, XA_STRING, &type, &format, &items,
                              &after, &data) != Success) {
    return {};
  }
  // Takes ownership before the checks, so data of an unexpected type or format is freed too.
  std::unique_ptr<unsigned char, XFreeDeleter> owned(data);
  if (data == nullptr || type != XA_STRING || format != 8) return {};
  return std::string(reinterpret_cast<const char*>(data), items);
}

}  // namespace

// Adding half a step rounds to the nearest setting: 660 ms gives 535 / 250 = 2, and 374 ms still
// gives 0 while 375 ms gives 1. The clamp holds shorter and longer delays at the ends.
int RepeatDelaySetting(int delay_ms) { return std::clamp((delay_ms - 250 + 125) / 250, 0, 3); }

// Maps repeats per second linearly onto the scale: 40 ms is 25 a second, and 22.5 * 31 / 27.5 =
// 25.4 gives 25. An interval of zero or less has no rate and counts as the fastest.
int RepeatSpeedSetting(int interval_ms) {
  if (interval_ms <= 0) return 31;
  const double rate = 1000.0 / interval_ms;
  return std::clamp(static_cast<int>(std::lround((rate - 2.5) * 31.0 / 27.5)), 0, 31);
}

// The key must start the line, and the first value in range wins; a line whose value is 0 or no
// number is passed over. The copy gives atof the terminating null that a string_view lacks.
int DpiFromResources(const char* resources) {
  if (resources == nullptr) return 0;
  for (std::string_view line : SplitText(resources, '\n')) {
    if (line.rfind("Xft.dpi:", 0) != 0) continue;
    const double dpi = std::atof(std::string(line.substr(8)).c_str());
    if (dpi > 0 && dpi < 10000) return static_cast<int>(std::lround(dpi));
  }
  return 0;
}

// Each request below waits for the server's answer, so they are few: the
// indicators' names come in one answer and the lock names' atoms in another,
// instead of one question per indicator.
bool ReadXKeyboard(Display* display, KeyboardState& keyboard) {
  const X11Library* x11 = X11();  // loaded: the session gave a display
  ScopedXErrorTrap trap;
  int opcode = 0, event = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
  if (!x11->XkbQueryExtension(display, &opcode, &event, &error, &major, &minor)) return false;
  unsigned state = 0;
  if (x11->XkbGetIndicatorState(display, XkbUseCoreKbd, &state) != Success) return false;
  XkbDescPtr desc = x11->XkbAllocKeyboard();  // the core keyboard's, filled below
  // XKB is there, so this still counts as success; settings that cannot be read keep the caller's
  // values, here and below.
  if (desc == nullptr) return true;
  if (x11->XkbGetNames(display, XkbIndicatorNamesMask, desc) == Success && desc->names != nullptr) {
    char* names[kLockIndicatorCount] = {};
    for (int lock = 0; lock < kLockIndicatorCount; ++lock) names[lock] = const_cast<char*>(kLockIndicators[lock].first);
    Atom atoms[kLockIndicatorCount] = {};
    // Names the server has never heard of come back as None.
    x11->XInternAtoms(display, names, kLockIndicatorCount, True, atoms);
    for (int lock = 0; lock < kLockIndicatorCount; ++lock) {
      // Unnamed indicators hold None, so a lock whose atom is None must skip the search or it
      // would match one of them. The index of the name is also its bit in state: index 1 with
      // state 2 means on.
      for (int index = 0; atoms[lock] != None && index < XkbNumIndicators; ++index) {
        if (desc->names->indicators[index] != atoms[lock]) continue;
        keyboard.*kLockIndicators[lock].second = (state >> index) & 1;
        break;
      }
    }
  }
  if (x11->XkbGetControls(display, XkbRepeatKeysMask, desc) == Success && desc->ctrls != nullptr) {
    keyboard.repeat_delay = RepeatDelaySetting(desc->ctrls->repeat_delay);
    keyboard.repeat_speed = RepeatSpeedSetting(desc->ctrls->repeat_interval);
  }
  x11->XkbFreeKeyboard(desc, 0, True);
  return true;
}

void ReadXScreen(Display* display, ScreenInfo& screen) {
  const X11Library* x11 = X11();  // loaded: the session gave a display
  ScopedXErrorTrap trap;
  const int number = DefaultScreen(display);
  const Window root = RootWindow(display, number);
  screen.mode_known = true;
  screen.color_depth = static_cast<unsigned>(DefaultDepth(display, number));
  int count = 0;
  std::unique_ptr<XPixmapFormatValues, XFreeDeleter> formats(x11->XListPixmapFormats(display, &count));
  for (int i = 0; formats && i < count; ++i) {
    if (formats.get()[i].depth == static_cast<int>(screen.color_depth)) {
      screen.bits_per_pixel = static_cast<unsigned>(formats.get()[i].bits_per_pixel);
    }
  }
  const XrandrLibrary* xr = Xrandr();
  if (xr == nullptr || !ReadPrimaryMode(xr, display, root, screen)) {
    // No RandR outputs (a plain or virtual server, or no libXrandr): the
    // screen's own size.
    screen.width = static_cast<unsigned>(DisplayWidth(display, number));
    screen.height = static_cast<unsigned>(DisplayHeight(display, number));
    if (xr != nullptr) {
      std::unique_ptr<XRRScreenConfiguration, decltype(xr->XRRFreeScreenConfigInfo)> config(
          xr->XRRGetScreenInfo(display, root), xr->XRRFreeScreenConfigInfo);
      screen.refresh_hz = config ? static_cast<unsigned>(xr->XRRConfigCurrentRate(config.get())) : 0;
    }
  }
  const int dpi = DpiFromResources(ReadResourceManager(display, root).c_str());
  screen.pixels_per_inch = dpi > 0 ? dpi : 96;
}

bool ReadXButtonsSwapped(Display* display) {
  const X11Library* x11 = X11();  // loaded: the session gave a display
  ScopedXErrorTrap trap;
  unsigned char map[32] = {};
  const int count = x11->XGetPointerMapping(display, map, sizeof map);
  // A left-handed map reads 3, 2, 1: entry 0 is the first physical button and holds the logical
  // number it sends. With fewer than three buttons the answer is false.
  return count >= 3 && map[0] == 3 && map[2] == 1;
}

void ReadXScreenSaverAndBell(Display* display, DesktopMiscInfo& misc) {
  const X11Library* x11 = X11();  // loaded: the session gave a display
  ScopedXErrorTrap trap;
  int timeout = 0, interval = 0, blanking = 0, exposures = 0;
  x11->XGetScreenSaver(display, &timeout, &interval, &blanking, &exposures);
  // A time-out of 0 means the saver is off; a negative value is reported as 0 seconds.
  misc.screen_saver_active = timeout > 0;
  misc.screen_saver_seconds = std::max(timeout, 0);
  XKeyboardState state{};
  x11->XGetKeyboardControl(display, &state);
  misc.warning_beep = state.bell_percent > 0;
}

}  // namespace korvane
