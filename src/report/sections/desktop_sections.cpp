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
  return path;
}

std::string AsciiLower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// Alphabetical order ignores letter case; names that differ only in case
// keep a fixed order.
bool AlphabeticallyBefore(const std::string& a, const std::string& b) {
  return std::pair(AsciiLower(a), a) < std::pair(AsciiLower(b), b);
}

struct FolderLine {
  const char* label;
  SystemFolder folder;
};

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
constexpr std::pair<int, const char*> kWallpaperStyles[] = {
    {0, "Center"},
    {1, "Unused"},
    {2, "Strech"},
};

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
  ReportBody out = ctx.Body();
  out.Bool("NumLock On: ", keyboard.num_lock);
  out.Bool("CapsLock On: ", keyboard.caps_lock);
  out.Bool("ScrollLock On: ", keyboard.scroll_lock);
  out.Number("Keyboard Delay: ", keyboard.repeat_delay);
  out.Number("Keyboard Speed: ", keyboard.repeat_speed);
}

void WriteLocaleLines(ReportContext& ctx) {
  const std::time_t now = ctx.Now();
  ReportBody out = ctx.Body();
  const std::string iso = Iso8601LocalTime(now);
  out.Put("Date and Time: ", Shown(iso, RegionalSettings::Current().FormatDateTime(LocalTime(now))));

  const LocaleInfo locale = ctx.platform.locale->Locale();
  out.Text("Time Zone: ", locale.time_zone);
  out.Number("Time Zone Diff: ", locale.time_zone_bias_minutes, Unit::kMinutes);
  out.Text("Long Date Format: ", locale.long_date_format);
  out.Text("Short Day Format: ", locale.short_date_format, kPlain, "short_date_format");
  out.Text("Short Time Format: ", locale.time_format);
  out.Line("Morning / Afternoon Symbol: %s/%s",
           {{"morning_symbol", locale.morning_symbol}, {"afternoon_symbol", locale.afternoon_symbol}});
  out.Text("Currency Symbol: ", locale.currency_symbol);
  out.Text("Default Language: ", locale.language_name);
  out.Number("Default Language ID: ", locale.language_id);
}

void WriteScreenLines(ReportContext& ctx) {
  const ScreenInfo screen = ctx.platform.desktop->Screen();
  ReportBody out = ctx.Body();
  out.Number("Color Depth: ", screen.color_depth & 0xFF, Unit::kBits);
  out.Number("Bits Per Pixel: ", screen.bits_per_pixel);
  out.Number("Screen Height: ", screen.height);
  out.Number("Screen Width: ", screen.width);
  // A mode that names no rate runs at the hardware's default, taken as 60.
  out.Number("Refresh Rate: %uHz", screen.mode_known && screen.refresh_hz <= 1 ? 60 : screen.refresh_hz, Unit::kHertz);
  out.Number("Pixels per inch: ", screen.pixels_per_inch);
}

void WriteMouseLines(ReportContext& ctx) {
  const MouseInfo mouse = ctx.platform.desktop->Mouse();
  ReportBody out = ctx.Body();
  out.Bool("Mouse Present: ", mouse.present);
  out.Number("Mouse Buttons Count: ", mouse.buttons);
  out.Bool("Mouse Wheel Present: ", mouse.wheel_present);
  out.Bool("Mouse Buttons Swapped: ", mouse.buttons_swapped);
  out.Number("Double Click Time: ", mouse.double_click_ms, Unit::kMilliseconds);
  out.Number("Mouse Speed: ", mouse.speed);
  out.Number("Wheel Scroll Lines: ", mouse.wheel_scroll_lines);
  out.Bool("Snap Cursor To Default Button: ", mouse.snap_to_default_button);
}

void WriteMiscLines(ReportContext& ctx) {
  const DesktopMiscInfo misc = ctx.platform.desktop->Misc();
  ReportBody out = ctx.Body();
  out.Text("DirectX version: ", misc.directx_version);
  out.Text("OpenGL version: ", misc.opengl_version);
  out.Text("Internet Explorer version: ", misc.internet_explorer_version);
  out.Text("ADO version: ", misc.ado_version);
  out.Bool("Right Aligned Menus: ", misc.menu_right_aligned);
  out.Bool("Mid East Enabled: ", misc.mid_east_enabled);
  out.Bool("Font Smoothing Enabled: ", misc.font_smoothing);
  out.Bool("Screen Saver Active: ", misc.screen_saver_active);
  out.Number("Screen Saver Delay: ", misc.screen_saver_seconds / 60, Unit::kMinutes);
  out.Bool("Warning Beep Enabled: ", misc.warning_beep);
  out.Bool("Window Animation: ", misc.window_animation);
  out.Text("Wallpaper file: ", misc.wallpaper_file);
  for (const auto& [style, name] : kWallpaperStyles) {
    if (style == misc.wallpaper_style) out.Text("Wallpaper Style: ", name);
  }
  out.Bool("Tiled Wallpaper: ", misc.wallpaper_tiled);
}

void WriteSystemFoldersLines(ReportContext& ctx) {
  ReportBody out = ctx.Body();
  for (const FolderLine& line : kFolderLines) {
    out.Text(line.label, WithoutTrailingSeparator(ctx.platform.folders->FolderPath(line.folder)));
  }
}

void WritePrinterLines(ReportContext& ctx) {
  std::vector<std::string> names = ctx.platform.printers->PrinterNames();
  std::sort(names.begin(), names.end(), AlphabeticallyBefore);
  ReportBody out = ctx.Body();
  const auto list = out.List("names");
  for (size_t i = 0; i < names.size(); ++i) {
    out.Line("Printer Device %u: %s", {Repeated(i), {"name", names[i], Unit::kNone, kIdentifying}});
  }
}

std::string BatteryFlagText(uint8_t flag) {
  for (const auto& [value, text] : kBatteryFlagTexts) {
    if (value == flag) return text;
  }
  return {};
}

std::string BatteryLifeTimeText(int32_t secs) {
  if (secs < 0) return "N/A";
  const int32_t hours = secs / 3600;
  const int32_t minutes = secs / 60 - hours * 60;
  return std::to_string(hours) + ":" + std::to_string(minutes) + ":" + std::to_string(secs % 60);
}

void getPowerStatus(ReportContext& ctx) {
  const PowerStatus status = ctx.platform.power->Status();
  const auto life_time = static_cast<int32_t>(status.battery_life_time);
  ReportBody out = ctx.Body();
  out.Text("System is running on: ", status.ac_line_status != 0 ? "external power(AC)" : "battery");
  const uint8_t level = status.battery_life_percent;  // 255: unknown
  out.Put("Battery level: %s %%",
          Shown(level == 255 ? FieldValue() : FieldValue(level), std::to_string(level), Unit::kPercent));
  out.Put("Battery lifetime: ",
          Shown(life_time < 0 ? FieldValue() : FieldValue(life_time), BatteryLifeTimeText(life_time), Unit::kSeconds));
  out.Text("Batteryflag: ", BatteryFlagText(status.battery_flag), kPlain, "battery_flag");
}

}  // namespace korvane
