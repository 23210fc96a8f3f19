#pragma once
// The desktop settings GNOME keeps (GSettings), read through GIO where their
// schemas are installed; a value without its schema stays unset.

#include <optional>
#include <string>
#include <string_view>

namespace korvane {

struct GnomeSettings {
  std::optional<int> double_click_ms;
  std::optional<double> mouse_speed;  // -1 to 1
  std::optional<bool> animations;
  std::optional<std::string> picture_uri;
  std::optional<std::string> picture_options;
};

// Nothing is read (every value unset) unless UserDesktopSettingsExist.
GnomeSettings ReadGnomeSettings();

// Whether the user has desktop settings of their own: a desktop session
// runs (XDG_CURRENT_DESKTOP, DESKTOP_SESSION, or an x11 or wayland
// XDG_SESSION_TYPE) or the user's dconf database exists.
bool UserDesktopSettingsExist();
// $XDG_CONFIG_HOME/dconf/user, else ~/.config/dconf/user; empty without a home.
std::string UserDconfDatabase();

struct WallpaperPlacement {
  int style = 0;  // the Windows style number
  bool tiled = false;
  bool shown = true;  // "none": no picture is shown
};

// GNOME's picture-options mapped onto the Windows style numbers: centered 0,
// stretched 2, scaled 6, zoom 10, spanned 22, wallpaper = tiled.
WallpaperPlacement PlacementOfPictureOptions(std::string_view options);

// A "file://" URI as a local path; empty for other schemes or a bad URI.
std::string FilePathOfUri(const std::string& uri);

// GNOME's pointer speed (-1 to 1, 0 the default) on the 1-20 scale whose
// default is 10.
int MouseSpeedSetting(double gnome_speed);

}  // namespace korvane
