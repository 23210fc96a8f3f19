/*
 * Turns platform readings into report lines for the keyboard, locale, screen, mouse, desktop
 * settings, system folders, printers and battery. Each writer takes its data from a source under
 * ctx.platform, gets a ReportBody from ctx.Body() and adds its lines in a fixed order, pairing a
 * key with a printed label and a value. Folder paths, wallpaper styles and battery flags go
 * through constant tables, so a new entry there needs no new code in the writers. The writers
 * share no changing state of their own and never call one another.
 */
#include "report/sections/desktop_sections.h"

#include <algorithm>
#include <ctime>
#include <string_view>
#include <utility>
#include <vector>

#include "report/format/regional_settings.h"
#include "report/format/local_time.h"

namespace korvane {
namespace {

// A path without trailing separators; the root folder keeps its one "/".
std::string WithoutTrailingSeparator(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  // The size is tested before back(), so an empty path comes back unchanged instead of reading a
  // character that does not exist. "/home/" becomes "/home", and "//" shrinks to "/".
  return path;
}

// Only the bytes A to Z change, whatever the process locale; the bytes of accented letters in
// UTF-8 pass through untouched. The parameter is a copy, so the caller's string keeps its case.
std::string AsciiLower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// Alphabetical order ignores letter case; names that differ only in case
// keep a fixed order.
bool AlphabeticallyBefore(const std::string& a, const std::string& b) {
  // The lowered texts decide first and the originals only break a tie: "HP" and "hp" both lower to
  // "hp", then "HP" goes first because 'H' is less than 'h'. Equal names compare false both ways,
  // as std::sort requires.
  return std::pair(AsciiLower(a), a) < std::pair(AsciiLower(b), b);
}

// One line of the system folders section: the key its value is stored under, the label printed
// before it, and the folder to ask the platform for.
struct FolderLine {
  JsonKey key;
  const char* label;
  SystemFolder folder;
};

// The order here is the order of the printed lines, since WriteSystemFoldersLines walks the table
// from top to bottom. Each label carries its own colon and blank.
constexpr FolderLine kFolderLines[] = {
    {"windows", "Windows: ", SystemFolder::kWindows},
    {"system", "System: ", SystemFolder::kSystem},
    {"user", "User: ", SystemFolder::kProfile},
    {"documents", "Documents: ", SystemFolder::kPersonal},
    {"program_files", "Program Files: ", SystemFolder::kProgramFiles},
    {"programs", "Programs: ", SystemFolder::kPrograms},
    {"common_programs", "Common Programs: ", SystemFolder::kCommonPrograms},
    {"common_files", "Common Files: ", SystemFolder::kCommonFiles},
    {"temp", "Temp: ", SystemFolder::kTemp},
    {"desktop", "Desktop: ", SystemFolder::kDesktop},
    {"common_desktop", "Common Desktop: ", SystemFolder::kCommonDesktop},
    {"appdata", "AppData: ", SystemFolder::kAppData},
    {"common_appdata", "Common AppData: ", SystemFolder::kCommonAppData},
    {"favorites", "Favorites: ", SystemFolder::kFavorites},
    {"common_favorites", "Common Favorites: ", SystemFolder::kCommonFavorites},
    {"start_menu", "Start Menu: ", SystemFolder::kStartMenu},
    {"start_up", "Start Up: ", SystemFolder::kStartup},
    {"common_start_up", "Common Start Up: ", SystemFolder::kCommonStartup},
    {"cookies", "Cookies: ", SystemFolder::kCookies},
    {"fonts", "Fonts: ", SystemFolder::kFonts},
    {"history", "History: ", SystemFolder::kHistory},
    {"internet_temp_files", "Internet Temp Files: ", SystemFolder::kInternetCache},
    {"nethood", "NetHood: ", SystemFolder::kNethood},
    {"printhood", "PrintHood: ", SystemFolder::kPrinthood},
    {"recent", "Recent: ", SystemFolder::kRecent},
    {"sendto", "SendTo: ", SystemFolder::kSendTo},
    {"templates", "Templates: ", SystemFolder::kTemplates},
    {"current_folder", "Current Folder: ", SystemFolder::kCurrent},
};

// Styles without an entry write no style line.
constexpr std::pair<int, const char*> kWallpaperStyles[] = {
    {0, "Center"},
    {1, "Unused"},
    {2, "Strech"},
};

// Values are matched whole, not bit by bit, so a combination needs its own entry: 9 is 8 + 1 and
// has one, while 10 (8 + 2) matches nothing and gives an empty text.
constexpr std::pair<uint8_t, const char*> kBatteryFlagTexts[] = {
    {1, "Battery is healthy."},
    {2, "Battery is running on low power."},
    {4, "Battery is on critical,please charge."},
    {8, "Battery is charging."},
    {9, "Battery is healthy and on AC power"},
    {128, "System has no battery."},
    {255, "Unknown."},
};

}  // namespace

// The state is fetched once into a local, so all five lines describe the same reading.
void WriteKeyboardStatLines(ReportContext& ctx) {
  const KeyboardState keyboard = ctx.platform.desktop->Keyboard();
  ReportBody out = ctx.Body();
  out.Bool("numlock_on", "NumLock On: ", keyboard.num_lock);
  out.Bool("capslock_on", "CapsLock On: ", keyboard.caps_lock);
  out.Bool("scrolllock_on", "ScrollLock On: ", keyboard.scroll_lock);
  out.Number("keyboard_delay", "Keyboard Delay: ", keyboard.repeat_delay);
  out.Number("keyboard_speed", "Keyboard Speed: ", keyboard.repeat_speed);
}

void WriteLocaleLines(ReportContext& ctx) {
  // The clock is read once, so the ISO value and the regional text on this line name the same
  // moment even if a second passes in between.
  const std::time_t now = ctx.Now();
  ReportBody out = ctx.Body();
  const std::string iso = Iso8601LocalTime(now);
  out.Put("Date and Time: ", Shown("date_and_time", iso, FormatDateTime(ctx.regional, LocalTime(now))));

  const LocaleInfo locale = ctx.platform.locale->Locale();
  out.Text("time_zone", "Time Zone: ", locale.time_zone);
  out.Number("time_zone_diff_minutes", "Time Zone Diff: ", locale.time_zone_bias_minutes, Unit::kMinutes);
  out.Text("long_date_format", "Long Date Format: ", locale.long_date_format);
  out.Text("short_date_format", "Short Day Format: ", locale.short_date_format);
  out.Text("short_time_format", "Short Time Format: ", locale.time_format);
  // One printed line carries two values, each stored under its own key.
  out.Line("Morning / Afternoon Symbol: %s/%s",
           {{"morning_symbol", locale.morning_symbol}, {"afternoon_symbol", locale.afternoon_symbol}});
  out.Text("currency_symbol", "Currency Symbol: ", locale.currency_symbol);
  out.Text("default_language", "Default Language: ", locale.language_name);
  out.Number("default_language_id", "Default Language ID: ", locale.language_id);
}

// The fallback rate of 60 needs a known mode with a rate of 0 or 1. When the mode is not known,
// the rate is written as the platform gave it, even if it is 0.
void WriteScreenLines(ReportContext& ctx) {
  const ScreenInfo screen = ctx.platform.desktop->Screen();
  ReportBody out = ctx.Body();
  // Only the low byte of the depth is reported: 32 stays 32, and 0x0118 would give 0x18, which is
  // 24.
  out.Number("color_depth_bits", "Color Depth: ", screen.color_depth & 0xFF, Unit::kBits);
  out.Number("bits_per_pixel", "Bits Per Pixel: ", screen.bits_per_pixel);
  out.Number("screen_height", "Screen Height: ", screen.height);
  out.Number("screen_width", "Screen Width: ", screen.width);
  // A mode that names no rate runs at the hardware's default, taken as 60.
  out.Number("refresh_rate_hz", "Refresh Rate: %uHz",
             screen.mode_known && screen.refresh_hz <= 1 ? 60 : screen.refresh_hz, Unit::kHertz);
  out.Number("pixels_per_inch", "Pixels per inch: ", screen.pixels_per_inch);
}

void WriteMouseLines(ReportContext& ctx) {
  const MouseInfo mouse = ctx.platform.desktop->Mouse();
  ReportBody out = ctx.Body();
  out.Bool("mouse_present", "Mouse Present: ", mouse.present);
  out.Number("mouse_buttons_count", "Mouse Buttons Count: ", mouse.buttons);
  out.Bool("mouse_wheel_present", "Mouse Wheel Present: ", mouse.wheel_present);
  out.Bool("mouse_buttons_swapped", "Mouse Buttons Swapped: ", mouse.buttons_swapped);
  out.Number("double_click_time_ms", "Double Click Time: ", mouse.double_click_ms, Unit::kMilliseconds);
  out.Number("mouse_speed", "Mouse Speed: ", mouse.speed);
  out.Number("wheel_scroll_lines", "Wheel Scroll Lines: ", mouse.wheel_scroll_lines);
  out.Bool("snap_cursor_to_default_button", "Snap Cursor To Default Button: ", mouse.snap_to_default_button);
}

void WriteMiscLines(ReportContext& ctx) {
  const DesktopMiscInfo misc = ctx.platform.desktop->Misc();
  ReportBody out = ctx.Body();
  out.Text("directx_version", "DirectX version: ", misc.directx_version);
  out.Text("opengl_version", "OpenGL version: ", misc.opengl_version);
  out.Text("internet_explorer_version", "Internet Explorer version: ", misc.internet_explorer_version);
  out.Text("ado_version", "ADO version: ", misc.ado_version);
  out.Bool("right_aligned_menus", "Right Aligned Menus: ", misc.menu_right_aligned);
  out.Bool("mid_east_enabled", "Mid East Enabled: ", misc.mid_east_enabled);
  out.Bool("font_smoothing_enabled", "Font Smoothing Enabled: ", misc.font_smoothing);
  out.Bool("screen_saver_active", "Screen Saver Active: ", misc.screen_saver_active);
  // The platform gives the delay in seconds while the line is in minutes: 600 is written as 10.
  out.Number("screen_saver_delay_minutes", "Screen Saver Delay: ", misc.screen_saver_seconds / 60, Unit::kMinutes);
  out.Bool("warning_beep_enabled", "Warning Beep Enabled: ", misc.warning_beep);
  out.Bool("window_animation", "Window Animation: ", misc.window_animation);
  out.Text("wallpaper_file", "Wallpaper file: ", misc.wallpaper_file);
  // Each style number occurs once in the table, so at most one style line is written.
  for (const auto& [style, name] : kWallpaperStyles) {
    if (style == misc.wallpaper_style) out.Text("wallpaper_style", "Wallpaper Style: ", name);
  }
  out.Bool("tiled_wallpaper", "Tiled Wallpaper: ", misc.wallpaper_tiled);
}

// Every folder in the table gets a line, whatever path comes back; an empty path still writes its
// label.
void WriteSystemFoldersLines(ReportContext& ctx) {
  ReportBody out = ctx.Body();
  for (const FolderLine& line : kFolderLines) {
    out.Text(line.key, line.label, WithoutTrailingSeparator(ctx.platform.folders->FolderPath(line.folder)));
  }
}

void WritePrinterLines(ReportContext& ctx) {
  std::vector<std::string> names = ctx.platform.printers->PrinterNames();
  // Sorting comes before numbering, so a printer's number depends on the set of names and not on
  // the order in which the platform lists them.
  std::sort(names.begin(), names.end(), AlphabeticallyBefore);
  ReportBody out = ctx.Body();
  // The list is held in a named variable so that it lives until the function returns; an unnamed
  // one would be destroyed at the end of this statement, before the first printer is written.
  const auto list = out.List("names");
  for (size_t i = 0; i < names.size(); ++i) {
    // Numbers start at 0. The name is marked as identifying, the number is not.
    out.Line("Printer Device %u: %s", {Repeated(i), {kUnnamed, names[i], Unit::kNone, kIdentifying}});
  }
}

// Shares its table with no other function; a flag without an entry falls out of the loop and
// yields an empty string, which getPowerStatus still writes after its label.
std::string BatteryFlagText(uint8_t flag) {
  for (const auto& [value, text] : kBatteryFlagTexts) {
    if (value == flag) return text;
  }
  return {};
}

std::string BatteryLifeTimeText(int32_t secs) {
  if (secs < 0) return "N/A";
  const int32_t hours = secs / 3600;
  // Whole minutes less those already counted as hours: 7384 seconds are 123 minutes, less 2 * 60
  // leaves 3, and the result is "2:3:4". The parts get no leading zeros.
  const int32_t minutes = secs / 60 - hours * 60;
  return std::to_string(hours) + ":" + std::to_string(minutes) + ":" + std::to_string(secs % 60);
}

void getPowerStatus(ReportContext& ctx) {
  const PowerStatus status = ctx.platform.power->Status();
  // Read as signed, a 32-bit value with all bits set becomes -1. Both the stored value and the
  // text below test for a negative number, so the two agree on when the time is unknown.
  const auto life_time = static_cast<int32_t>(status.battery_life_time);
  ReportBody out = ctx.Body();
  // Any status other than 0 counts as external power.
  out.Text("system_is_running_on",
           "System is running on: ", status.ac_line_status != 0 ? "external power(AC)" : "battery");
  const uint8_t level = status.battery_life_percent;  // 255: unknown
  // The stored value and the printed text part ways at 255: the value is left empty, while the
  // text still shows the number.
  out.Put("Battery level: %s %%", Shown("battery_level_percent", level == 255 ? FieldValue() : FieldValue(level),
                                        std::to_string(level), Unit::kPercent));
  out.Put("Battery lifetime: ", Shown("battery_lifetime_seconds", life_time < 0 ? FieldValue() : FieldValue(life_time),
                                      BatteryLifeTimeText(life_time), Unit::kSeconds));
  out.Text("battery_flag", "Batteryflag: ", BatteryFlagText(status.battery_flag));
}

}  // namespace korvane
