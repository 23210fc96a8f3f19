/*
 * Takes snapshots of the desktop settings: keyboard, screen, mouse and assorted appearance
 * options. Each method queries Windows anew and keeps no state, so the calls can come in any
 * order. A failed query does not stop a snapshot; the value concerned falls back to zero, false,
 * empty text or the structure's own default.
 */
#include "platform/windows/desktop/desktop_windows.h"

#include <windows.h>

#include "platform/windows/desktop/opengl_version_windows.h"
#include "platform/windows/support/registry_windows.h"

namespace korvane {
namespace {

// The low bit of GetKeyState is the toggle state; the high bit would tell whether the key is held
// down.
bool Toggled(int virtual_key) { return (GetKeyState(virtual_key) & 1) != 0; }

// A SystemParametersInfo query of a number; `fallback` when it fails.
template <typename T>
T Parameter(UINT action, T fallback) {
  // T must have the size that the action writes, since the system stores straight into this
  // variable.
  T value{};
  return SystemParametersInfoW(action, 0, &value, 0) ? value : fallback;
}

// The system writes a four-byte BOOL, which would overrun a C++ bool. A failed query reads as off.
bool ParameterFlag(UINT action) { return Parameter<BOOL>(action, FALSE) != FALSE; }

std::string MachineVersion(const char* path) {
  const RegistryKey key(HKEY_LOCAL_MACHINE, path);
  return key.Text("Version").value_or("");
}

}  // namespace

KeyboardState WindowsDesktopSource::Keyboard() const {
  KeyboardState keyboard;
  keyboard.num_lock = Toggled(VK_NUMLOCK);
  keyboard.caps_lock = Toggled(VK_CAPITAL);
  keyboard.scroll_lock = Toggled(VK_SCROLL);
  keyboard.repeat_delay = Parameter<int>(SPI_GETKEYBOARDDELAY, 0);
  keyboard.repeat_speed = static_cast<int>(Parameter<DWORD>(SPI_GETKEYBOARDSPEED, 0));
  return keyboard;
}

ScreenInfo WindowsDesktopSource::Screen() const {
  ScreenInfo screen;
  // A null window gives the device context of the whole screen, which must be released after use.
  if (HDC dc = GetDC(nullptr)) {
    // Depth is planes times bits per pixel, so 1 plane of 32 bits gives 32; the mask keeps the
    // result within 0 to 255.
    screen.color_depth = static_cast<unsigned>(GetDeviceCaps(dc, PLANES) * GetDeviceCaps(dc, BITSPIXEL)) & 0xFF;
    screen.pixels_per_inch = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
  }
  DEVMODEW mode{};
  // The size has to be set before the call, as it tells the system which version of the structure
  // it is filling.
  mode.dmSize = sizeof mode;
  // This reads the mode stored in the registry, which can differ from the one currently in use.
  if (EnumDisplaySettingsW(nullptr, ENUM_REGISTRY_SETTINGS, &mode)) {
    screen.mode_known = true;
    screen.bits_per_pixel = mode.dmBitsPerPel;
    screen.width = mode.dmPelsWidth;
    screen.height = mode.dmPelsHeight;
    screen.refresh_hz = mode.dmDisplayFrequency;
  }
  return screen;
}

MouseInfo WindowsDesktopSource::Mouse() const {
  MouseInfo mouse;
  mouse.present = GetSystemMetrics(SM_MOUSEPRESENT) != 0;
  mouse.buttons = GetSystemMetrics(SM_CMOUSEBUTTONS);
  mouse.wheel_present = GetSystemMetrics(SM_MOUSEWHEELPRESENT) != 0;
  mouse.buttons_swapped = GetSystemMetrics(SM_SWAPBUTTON) != 0;
  mouse.double_click_ms = static_cast<int>(GetDoubleClickTime());
  mouse.speed = Parameter<int>(SPI_GETMOUSESPEED, 0);
  // The setting for scrolling a page at a time is the largest UINT, which becomes -1 here.
  mouse.wheel_scroll_lines = static_cast<int>(Parameter<UINT>(SPI_GETWHEELSCROLLLINES, 0));
  mouse.snap_to_default_button = ParameterFlag(SPI_GETSNAPTODEFBUTTON);
  return mouse;
}

DesktopMiscInfo WindowsDesktopSource::Misc() const {
  DesktopMiscInfo misc;
  misc.directx_version = MachineVersion("SOFTWARE\\Microsoft\\DirectX");
  misc.opengl_version = WindowsOpenGlVersion();
  misc.internet_explorer_version = MachineVersion("SOFTWARE\\Microsoft\\Internet Explorer");
  misc.ado_version = MachineVersion("SOFTWARE\\Microsoft\\DataAccess");
  misc.menu_right_aligned = GetSystemMetrics(SM_MENUDROPALIGNMENT) != 0;
  misc.mid_east_enabled = GetSystemMetrics(SM_MIDEASTENABLED) != 0;
  misc.font_smoothing = ParameterFlag(SPI_GETFONTSMOOTHING);
  misc.screen_saver_active = ParameterFlag(SPI_GETSCREENSAVEACTIVE);
  misc.screen_saver_seconds = Parameter<int>(SPI_GETSCREENSAVETIMEOUT, 0);
  misc.warning_beep = ParameterFlag(SPI_GETBEEP);
  ANIMATIONINFO animation{};
  // ANIMATIONINFO needs its size both in the structure and as the call's second argument, so the
  // Parameter helper, which passes 0 there, does not suit it.
  animation.cbSize = sizeof animation;
  misc.window_animation =
      SystemParametersInfoW(SPI_GETANIMATION, sizeof animation, &animation, 0) && animation.iMinAnimate != 0;
  const RegistryKey desktop(HKEY_CURRENT_USER, "Control Panel\\Desktop");
  misc.wallpaper_file = desktop.Text("Wallpaper").value_or("");
  // The value may be stored as text or as a number, and both arrive here as text. A missing style
  // counts as 0, as does text that does not start with a number.
  const std::string style = desktop.TextOrNumber("WallpaperStyle").value_or("0");
  misc.wallpaper_style = std::atoi(style.c_str());
  const std::optional<std::string> tiled = desktop.TextOrNumber("TileWallpaper");
  // A missing value means not tiled.
  misc.wallpaper_tiled = tiled && *tiled != "0";
  return misc;
}

}  // namespace korvane
