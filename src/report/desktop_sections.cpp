/*
 * Writes the user's desktop surroundings as labelled text lines: input devices, locale, screen,
 * folders, printers and power. The Write functions follow one pattern: ask the matching
 * ctx.platform source for its data, then send each value through small helpers that turn it into
 * text and end in ctx.out. Folder labels, wallpaper styles and battery flags come from constant
 * tables, so those texts change without touching the logic. The power report differs, as it builds
 * a ReportLine and leaves the writing to the caller.
 */
#include "report/desktop_sections.h"

#include <algorithm>
#include <ctime>
#include <string_view>
#include <utility>
#include <vector>

#include "report/regional_settings.h"
#include "report/local_time.h"

namespace korvane {
namespace {

// WriteBool and WriteNumber both end here, so a change to how label and value are joined reaches
// nearly every line of these sections.
void WriteLabelled(ReportContext& ctx, std::string_view label, std::string_view value) {
  ctx.out.WriteReportLine(ReportLine(label) << value);
}

void WriteBool(ReportContext& ctx, std::string_view label, bool value) { WriteLabelled(ctx, label, BoolText(value)); }

void WriteNumber(ReportContext& ctx, std::string_view label, long long value) {
  WriteLabelled(ctx, label, std::to_string(value));
}

// A path without trailing separators; the root folder keeps its one "/".
std::string WithoutTrailingSeparator(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  // "/home/a//" becomes "/home/a" and "///" becomes "/". An empty path stays empty, since the size
  // test comes before back(), which must not be called on an empty string.
  return path;
}

// Changes A to Z and nothing else, whatever the locale; the bytes of multi-byte UTF-8 characters
// pass through untouched.
std::string AsciiLower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// Alphabetical order ignores letter case; names that differ only in case
// keep a fixed order.
bool AlphabeticallyBefore(const std::string& a, const std::string& b) {
  // The lowered names decide first and the original spelling breaks ties: "HP" and "hp" are equal
  // once lowered, then "HP" wins because 'H' sorts before 'h'. Names compare equal just when they
  // are identical, which gives std::sort the consistent order it requires.
  return std::pair(AsciiLower(a), a) < std::pair(AsciiLower(b), b);
}

struct FolderLine {
  const char* label;
  SystemFolder folder;
};

// The order of this table is the order of the lines in the report.
constexpr FolderLine kFolderLines[] = {
    {"Windows: ", SystemFolder::kWindows},
    {"System: ", SystemFolder::kSystem},
    {"User: ", SystemFolder::kProfile},
    {"Documents: ", SystemFolder::kPersonal},
    {"Program Files: ", SystemFolder::kProgramFiles},
    {"Programs: ", SystemFolder::kPrograms},
    {"Common Programs: ", SystemFolder::kCommonPrograms},
    {"Common Files: ", SystemFolder::kCommonFiles},
    {"Temp: ", SystemFolder::kTemp},
    {"Desktop: ", SystemFolder::kDesktop},
    {"Common Desktop: ", SystemFolder::kCommonDesktop},
    {"AppData: ", SystemFolder::kAppData},
    {"Common AppData: ", SystemFolder::kCommonAppData},
    {"Favorites: ", SystemFolder::kFavorites},
    {"Common Favorites: ", SystemFolder::kCommonFavorites},
    {"Start Menu: ", SystemFolder::kStartMenu},
    {"Start Up: ", SystemFolder::kStartup},
    {"Common Start Up: ", SystemFolder::kCommonStartup},
    {"Cookies: ", SystemFolder::kCookies},
    {"Fonts: ", SystemFolder::kFonts},
    {"History: ", SystemFolder::kHistory},
    {"Internet Temp Files: ", SystemFolder::kInternetCache},
    {"NetHood: ", SystemFolder::kNethood},
    {"PrintHood: ", SystemFolder::kPrinthood},
    {"Recent: ", SystemFolder::kRecent},
    {"SendTo: ", SystemFolder::kSendTo},
    {"Templates: ", SystemFolder::kTemplates},
    {"Current Folder: ", SystemFolder::kCurrent},
};

// Styles without an entry write no style line.
constexpr std::pair<int, const char*> kWallpaperStyleLines[] = {
    {0, "Wallpaper Style: Center"},
    {1, "Wallpaper Style: Unused"},
    {2, "Wallpaper Style: Strech"},
};

// Matched as whole values, not as bits: 9 is 8 and 1 together and needs its own entry to get a
// text.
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

void WriteKeyboardStatLines(ReportContext& ctx) {
  const KeyboardState keyboard = ctx.platform.desktop->Keyboard();
  WriteBool(ctx, "NumLock On: ", keyboard.num_lock);
  WriteBool(ctx, "CapsLock On: ", keyboard.caps_lock);
  WriteBool(ctx, "ScrollLock On: ", keyboard.scroll_lock);
  WriteNumber(ctx, "Keyboard Delay: ", keyboard.repeat_delay);
  WriteNumber(ctx, "Keyboard Speed: ", keyboard.repeat_speed);
}

void WriteLocaleLines(ReportContext& ctx) {
  const std::tm local = LocalTime(ctx.Now());
  // The time is written in the regional format of the current settings, while the format strings
  // further down are reported as the locale source gives them.
  WriteLabelled(ctx, "Date and Time: ", RegionalSettings::Current().FormatDateTime(local));

  const LocaleInfo locale = ctx.platform.locale->Locale();
  WriteLabelled(ctx, "Time Zone: ", locale.time_zone);
  WriteNumber(ctx, "Time Zone Diff: ", locale.time_zone_bias_minutes);
  WriteLabelled(ctx, "Long Date Format: ", locale.long_date_format);
  WriteLabelled(ctx, "Short Day Format: ", locale.short_date_format);
  WriteLabelled(ctx, "Short Time Format: ", locale.time_format);
  WriteLabelled(ctx, "Morning / Afternoon Symbol: ", locale.morning_symbol + "/" + locale.afternoon_symbol);
  WriteLabelled(ctx, "Currency Symbol: ", locale.currency_symbol);
  WriteLabelled(ctx, "Default Language: ", locale.language_name);
  WriteNumber(ctx, "Default Language ID: ", locale.language_id);
}

void WriteScreenLines(ReportContext& ctx) {
  const ScreenInfo screen = ctx.platform.desktop->Screen();
  // Keeps the low byte alone, so a value of 0x120 is written as 32.
  WriteNumber(ctx, "Color Depth: ", screen.color_depth & 0xFF);
  WriteNumber(ctx, "Bits Per Pixel: ", screen.bits_per_pixel);
  WriteNumber(ctx, "Screen Height: ", screen.height);
  WriteNumber(ctx, "Screen Width: ", screen.width);
  // A mode that names no rate runs at the hardware's default, taken as 60.
  const unsigned hz = screen.mode_known && screen.refresh_hz <= 1 ? 60 : screen.refresh_hz;
  // In a known mode a rate of 0 or 1 is written as 60Hz and a rate of 75 as 75Hz. When the mode is
  // not known the stored rate is written unchanged, even if it is 0.
  ctx.out.WriteReportLine(ReportLine("Refresh Rate: ") << std::to_string(hz) << "Hz");
  WriteNumber(ctx, "Pixels per inch: ", screen.pixels_per_inch);
}

void WriteMouseLines(ReportContext& ctx) {
  const MouseInfo mouse = ctx.platform.desktop->Mouse();
  WriteBool(ctx, "Mouse Present: ", mouse.present);
  WriteNumber(ctx, "Mouse Buttons Count: ", mouse.buttons);
  WriteBool(ctx, "Mouse Wheel Present: ", mouse.wheel_present);
  WriteBool(ctx, "Mouse Buttons Swapped: ", mouse.buttons_swapped);
  WriteNumber(ctx, "Double Click Time: ", mouse.double_click_ms);
  WriteNumber(ctx, "Mouse Speed: ", mouse.speed);
  WriteNumber(ctx, "Wheel Scroll Lines: ", mouse.wheel_scroll_lines);
  WriteBool(ctx, "Snap Cursor To Default Button: ", mouse.snap_to_default_button);
}

void WriteMiscLines(ReportContext& ctx) {
  const DesktopMiscInfo misc = ctx.platform.desktop->Misc();
  WriteLabelled(ctx, "DirectX version: ", misc.directx_version);
  WriteLabelled(ctx, "OpenGL version: ", misc.opengl_version);
  WriteLabelled(ctx, "Internet Explorer version: ", misc.internet_explorer_version);
  WriteLabelled(ctx, "ADO version: ", misc.ado_version);
  WriteBool(ctx, "Right Aligned Menus: ", misc.menu_right_aligned);
  WriteBool(ctx, "Mid East Enabled: ", misc.mid_east_enabled);
  WriteBool(ctx, "Font Smoothing Enabled: ", misc.font_smoothing);
  WriteBool(ctx, "Screen Saver Active: ", misc.screen_saver_active);
  // Whole minutes, rounded down: 90 seconds give 1 and 59 seconds give 0.
  WriteNumber(ctx, "Screen Saver Delay: ", misc.screen_saver_seconds / 60);
  WriteBool(ctx, "Warning Beep Enabled: ", misc.warning_beep);
  WriteBool(ctx, "Window Animation: ", misc.window_animation);
  WriteLabelled(ctx, "Wallpaper file: ", misc.wallpaper_file);
  // The table holds complete lines, not values to follow a label, and its styles are distinct, so
  // at most one line is written.
  for (const auto& [style, line] : kWallpaperStyleLines) {
    if (style == misc.wallpaper_style) ctx.out.WriteReportLine(ReportLine(line));
  }
  WriteBool(ctx, "Tiled Wallpaper: ", misc.wallpaper_tiled);
}

void WriteSystemFoldersLines(ReportContext& ctx) {
  for (const FolderLine& line : kFolderLines) {
    // A folder with an empty path still gets its line, with nothing after the label.
    WriteLabelled(ctx, line.label, WithoutTrailingSeparator(ctx.platform.folders->FolderPath(line.folder)));
  }
}

void WritePrinterLines(ReportContext& ctx) {
  std::vector<std::string> names = ctx.platform.printers->PrinterNames();
  // Sorting comes before numbering, so a printer's number is its place in the alphabet, from 0,
  // and does not depend on the order in which the source lists the printers. Adding a printer can
  // therefore shift the numbers of others.
  std::sort(names.begin(), names.end(), AlphabeticallyBefore);
  for (size_t i = 0; i < names.size(); ++i) {
    ctx.out.WriteReportLine(ReportLine("Printer Device ") << std::to_string(i) << ": " << names[i]);
  }
}

// Returns an empty string for a flag without an entry, such as 10, so the caller's label then
// stands alone.
std::string BatteryFlagText(uint8_t flag) {
  for (const auto& [value, text] : kBatteryFlagTexts) {
    if (value == flag) return text;
  }
  return {};
}

std::string BatteryLifeTimeText(int32_t secs) {
  // A negative time means that the remaining life is not known.
  if (secs < 0) return "N/A";
  const int32_t hours = secs / 3600;
  // Total minutes less those already counted as hours. For 3725 seconds that is 1 hour, 62 - 60 =
  // 2 minutes and 5 seconds, written "1:2:5" without leading zeros.
  const int32_t minutes = secs / 60 - hours * 60;
  return std::to_string(hours) + ":" + std::to_string(minutes) + ":" + std::to_string(secs % 60);
}

// Joins four statements into one ReportLine with line breaks between them, so the caller handles
// the whole power report as a single line object.
ReportLine getPowerStatus(ReportContext& ctx) {
  const PowerStatus status = ctx.platform.power->Status();
  ReportLine line("System is running on: ");
  // Any non-zero status counts as external power, including values other than 1.
  line << (status.ac_line_status != 0 ? "external power(AC)" : "battery");
  line.LineBreak() << "Battery level: " << std::to_string(status.battery_life_percent) << " %";
  // The cast to a signed type matters: a 32-bit value with all bits set becomes -1, which
  // BatteryLifeTimeText writes as "N/A".
  line.LineBreak() << "Battery lifetime: " << BatteryLifeTimeText(static_cast<int32_t>(status.battery_life_time));
  line.LineBreak() << "Batteryflag: " << BatteryFlagText(status.battery_flag);
  return line;
}

}  // namespace korvane
