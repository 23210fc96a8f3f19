/*
 * Gathers keyboard, screen, mouse and other desktop values, merging what the X display, kernel
 * files, GNOME settings, fontconfig and OpenGL each offer. The methods share one display session
 * and ask it for the connection on each call; a null one leaves the X values at their defaults, or
 * sends Keyboard to the console lights. PrepareDisplay and PrepareMisc only start work whose
 * results the other methods collect, so they are of use when called first.
 */
#include "platform/linux/desktop/desktop_linux.h"

#include <langinfo.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/linux/desktop/fontconfig_values_linux.h"
#include "platform/linux/desktop/gnome_settings_linux.h"
#include "platform/linux/desktop/input_devices_linux.h"
#include "platform/linux/desktop/opengl_version_linux.h"
#include "platform/linux/desktop/x_desktop_values_linux.h"
#include "platform/linux/desktop/x_display_linux.h"

namespace korvane {
namespace {

// ISO 639 codes of the languages written right to left.
constexpr std::string_view kRightToLeftLanguages[] = {"ar", "arc", "ckb", "dv",  "fa", "he", "iw", "ks",
                                                      "ku", "ps",  "sd",  "syr", "ug", "ur", "yi"};

// Copies the stream to its end without asking for a size, which files under /proc report as 0. A
// file that cannot be opened gives empty text.
std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

bool IsRightToLeftLanguage(std::string_view code) {
  // The comparison is exact, so "ar" matches but "ar_EG" or "AR" does not.
  for (std::string_view rtl : kRightToLeftLanguages) {
    if (rtl == code) return true;
  }
  return false;
}

// paths_ is declared before display_ and so is initialised first. The session must take its name
// from paths_, as the parameter has been moved from by then.
LinuxDesktopSource::LinuxDesktopSource(LinuxDesktopPaths paths, std::shared_ptr<XDisplaySession> display)
    : paths_(std::move(paths)),
      display_(display ? std::move(display) : std::make_shared<XDisplaySession>(paths_.display_name)) {}

LinuxDesktopSource::~LinuxDesktopSource() = default;

KeyboardState LinuxDesktopSource::Keyboard() const {
  KeyboardState keyboard;
  Display* display = display_->Get();
  // Having no display and failing to read it both fall through to the lights, which replace only
  // the three lock states.
  if (display != nullptr && ReadXKeyboard(display, keyboard)) return keyboard;
  const LockLights lights = ReadConsoleLockLights(paths_.leds_root);
  keyboard.num_lock = lights.num_lock;
  keyboard.caps_lock = lights.caps_lock;
  keyboard.scroll_lock = lights.scroll_lock;
  return keyboard;
}

ScreenInfo LinuxDesktopSource::Screen() const {
  ScreenInfo screen;
  if (Display* display = display_->Get()) ReadXScreen(display, screen);
  return screen;
}

MouseInfo LinuxDesktopSource::Mouse() const {
  MouseInfo mouse;
  // Presence, buttons and wheel come from the kernel and need no display; only the swapped buttons
  // depend on X.
  const MouseHardware hardware = ParseInputDevices(ReadWholeFile(paths_.input_devices));
  mouse.present = hardware.present;
  mouse.buttons = hardware.buttons;
  mouse.wheel_present = hardware.wheel;
  if (Display* display = display_->Get()) mouse.buttons_swapped = ReadXButtonsSwapped(display);
  const GnomeSettings gnome = ReadGnomeSettings();
  // 0 stands for a setting GNOME does not give, while an absent speed leaves the field's default.
  mouse.double_click_ms = gnome.double_click_ms.value_or(0);
  if (gnome.mouse_speed) mouse.speed = MouseSpeedSetting(*gnome.mouse_speed);
  return mouse;
}

void LinuxDesktopSource::PrepareMisc() const { StartOpenGlVersionProbe(); }

void LinuxDesktopSource::PrepareDisplay() const { display_->StartOpening(); }

DesktopMiscInfo LinuxDesktopSource::Misc() const {
  DesktopMiscInfo misc;
  misc.opengl_version = OpenGlVersion();
  // This glibc item follows the locale set in the process, not the environment directly, and gives
  // a code such as "he".
  const char* language = nl_langinfo(_NL_ADDRESS_LANG_AB);
  misc.mid_east_enabled = language != nullptr && IsRightToLeftLanguage(language);
  misc.font_smoothing = SharedFontconfigValues().Values().smoothing;
  if (Display* display = display_->Get()) ReadXScreenSaverAndBell(display, misc);
  const GnomeSettings gnome = ReadGnomeSettings();
  misc.window_animation = gnome.animations.value_or(false);
  const WallpaperPlacement placement = PlacementOfPictureOptions(gnome.picture_options.value_or(""));
  // A picture that is no longer there is not shown either.
  if (placement.shown) {
    const std::string path = FilePathOfUri(gnome.picture_uri.value_or(""));
    // F_OK tests existence only, so a picture the user may not read is still named.
    if (!path.empty() && access(path.c_str(), F_OK) == 0) misc.wallpaper_file = path;
  }
  // Style and tiling are reported even when no picture file is.
  misc.wallpaper_style = placement.style;
  misc.wallpaper_tiled = placement.tiled;
  return misc;
}

}  // namespace korvane
