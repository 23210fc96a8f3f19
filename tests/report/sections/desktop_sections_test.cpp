/*
 * Checks the report sections for power, wallpaper and other desktop settings, printers, system
 * folders, input devices, screen and locale. Each fixture test sets values in a fake platform and
 * passes a section writer to Lines, which lets it write a real report file and reads that file
 * back as lines. The expected texts therefore cover the line ends and the file output as well as
 * the values. The battery texts are also tested directly, without a file.
 */
#include <gtest/gtest.h>

#include <functional>

#include "fakes/fake_platform.h"
#include "fakes/test_support.h"
#include "report/section_lines.h"
#include "report/sections/desktop_sections.h"
#include "report/output/report_file.h"

namespace korvane {
namespace {

using testing::FakePlatform;
using testing::ReadFile;
using testing::RecordingNotifier;
using testing::ScopedReportEnvironment;
using testing::SplitCrLf;
using testing::TempDir;

// Each test gets its own fixture object with its own temporary folder and fake platform. A test
// may call Lines several times and change the fake in between.
class DesktopSectionsTest : public ::testing::Test {
 protected:
  // The lines one section writer produces.
  std::vector<std::string> Lines(const std::function<void(ReportContext&)>& write) {
    // The same file name is used for every call. Tests that call Lines twice rely on the second
    // run replacing the first one's content; the empty printer list would otherwise still show the
    // four earlier printers.
    const std::string path = dir_.File("section.txt");
    ReportFile file;
    file.Open(path);
    testing::WriteSection(file, write, fake_.platform, notifier_);
    // The file has to be closed before it is read back, so that everything written has reached it.
    file.Close();
    std::vector<std::string> lines = SplitCrLf(ReadFile(path));
    // The text ends with a line end, and splitting there leaves one empty piece after it. Only
    // that single piece is removed, so an additional blank line written by a section would still
    // show up in the result.
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
  }

  std::vector<std::string> PowerLines() { return Lines(getPowerStatus); }

  // Members are built in this order and destroyed in reverse, so the report environment is in
  // place before the fake platform and outlives it.
  ScopedReportEnvironment env_;
  TempDir dir_;
  FakePlatform fake_;
  RecordingNotifier notifier_;
};

TEST_F(DesktopSectionsTest, PowerStatusOfADesktopGivesTheFourLines) {
  // The values are mains state, battery flag, charge and remaining seconds. All bits set in the
  // last one is -1 as a signed number, which prints as N/A. A charge of 255 gets no such treatment
  // and is printed as the number it is.
  fake_.power->status = PowerStatus{1, 128, 255, 0xFFFFFFFF};
  EXPECT_EQ(PowerLines(), (std::vector<std::string>{"System is running on: external power(AC)", "Battery level: 255 %",
                                                    "Battery lifetime: N/A", "Batteryflag: System has no battery."}));
}

TEST_F(DesktopSectionsTest, PowerStatusOnBatteryWithAFlagOutsideTheTable) {
  // Flag 10 is 2 plus 8, a combination without a text of its own, so the label is followed by
  // nothing. The 3725 seconds are 1 hour, 2 minutes and 5 seconds, written without leading zeros.
  fake_.power->status = PowerStatus{0, 10, 42, 3725};
  EXPECT_EQ(PowerLines(), (std::vector<std::string>{"System is running on: battery", "Battery level: 42 %",
                                                    "Battery lifetime: 1:2:5", "Batteryflag: "}));
  // The unknown mains state counts as mains.
  fake_.power->status.ac_line_status = 255;
  EXPECT_EQ(PowerLines().front(), "System is running on: external power(AC)");
}

// Every negative number means an unknown time, not just -1. Hours are not turned into days, so the
// largest value gives 596523 hours, 14 minutes and 7 seconds.
TEST(BatteryTextTest, LifeTime) {
  const std::pair<int32_t, const char*> cases[] = {
      {59, "0:0:59"}, {3725, "1:2:5"},    {7200, "2:0:0"},           {0, "0:0:0"},
      {-1, "N/A"},    {INT32_MIN, "N/A"}, {INT32_MAX, "596523:14:7"}};
  for (const auto& [secs, text] : cases) EXPECT_EQ(BatteryLifeTimeText(secs), text) << secs;
}

// The flag is not taken apart into bits. 9, which is 1 plus 8, has its own text, whereas 6, 10 and
// 136 are sums of known flags and still give an empty text, as 0 does.
TEST(BatteryTextTest, FlagIsLookedUpAsAWhole) {
  const std::pair<uint8_t, const char*> cases[] = {{1, "Battery is healthy."},
                                                   {2, "Battery is running on low power."},
                                                   {4, "Battery is on critical,please charge."},
                                                   {8, "Battery is charging."},
                                                   {9, "Battery is healthy and on AC power"},
                                                   {128, "System has no battery."},
                                                   {255, "Unknown."},
                                                   {0, ""},
                                                   {10, ""},
                                                   {6, ""},
                                                   {136, ""}};
  // The cast makes the failure message show a number; a uint8_t would be streamed as a character.
  for (const auto& [flag, text] : cases) EXPECT_EQ(BatteryFlagText(flag), text) << int(flag);
}

// Styles 0, 1 and 2 have a text. For the other values the whole line is left out instead of being
// printed empty, which shortens the section from 14 lines to 13. A null pointer in the table marks
// those rows.
TEST_F(DesktopSectionsTest, WallpaperStyleLineOnlyForTheKnownStyles) {
  const std::pair<int, const char*> cases[] = {{0, "Wallpaper Style: Center"},
                                               {1, "Wallpaper Style: Unused"},
                                               {2, "Wallpaper Style: Strech"},
                                               {6, nullptr},
                                               {10, nullptr},
                                               {22, nullptr}};
  fake_.desktop->misc.wallpaper_file = "/home/u/sea.jpg";
  for (const auto& [style, line] : cases) {
    fake_.desktop->misc.wallpaper_style = style;
    const std::vector<std::string> lines = Lines(WriteMiscLines);
    // Makes sure index 11 exists before it is read. The exact count is checked afterwards, because
    // it depends on the style.
    ASSERT_GE(lines.size(), 13u);
    EXPECT_EQ(lines[11], "Wallpaper file: /home/u/sea.jpg");
    if (line != nullptr) {
      ASSERT_EQ(lines.size(), 14u) << style;
      EXPECT_EQ(lines[12], line);
    } else {
      EXPECT_EQ(lines.size(), 13u) << style;
    }
    // Taken from the end because its index is 13 with a style line and 12 without one.
    EXPECT_EQ(lines.back(), "Tiled Wallpaper: False") << style;
  }
}

TEST_F(DesktopSectionsTest, MiscLinesInOrderWithWholeMinutesOfScreenSaverDelay) {
  DesktopMiscInfo& misc = fake_.desktop->misc;
  misc.opengl_version = "4.6 Mesa 24.0";
  misc.font_smoothing = true;
  misc.screen_saver_active = true;
  // The delay is stored in seconds and printed in whole minutes with the rest cut off, so 90 gives
  // 1.
  misc.screen_saver_seconds = 90;
  misc.warning_beep = true;
  misc.wallpaper_tiled = true;
  // Values that were not set still get their lines, empty for texts and False for switches. The
  // style was not set either and prints as "Center", the text of style 0.
  EXPECT_EQ(
      Lines(WriteMiscLines),
      (std::vector<std::string>{"DirectX version: ", "OpenGL version: 4.6 Mesa 24.0",
                                "Internet Explorer version: ", "ADO version: ", "Right Aligned Menus: False",
                                "Mid East Enabled: False", "Font Smoothing Enabled: True", "Screen Saver Active: True",
                                "Screen Saver Delay: 1", "Warning Beep Enabled: True", "Window Animation: False",
                                "Wallpaper file: ", "Wallpaper Style: Center", "Tiled Wallpaper: True"}));
}

// Sorting ignores case first: plain byte order would put "laser" behind "Zebra". Names that differ
// only in case still get a fixed order, capitals first, so the numbers do not depend on the order
// of the input.
TEST_F(DesktopSectionsTest, PrintersNumberedFromZeroInAlphabeticalOrder) {
  fake_.printers->names = {"Zebra", "laser", "Brother", "Laser"};
  EXPECT_EQ(Lines(WritePrinterLines), (std::vector<std::string>{"Printer Device 0: Brother", "Printer Device 1: Laser",
                                                                "Printer Device 2: laser", "Printer Device 3: Zebra"}));
  // Without printers the section writes nothing at all, not even a line saying so.
  fake_.printers->names.clear();
  EXPECT_TRUE(Lines(WritePrinterLines).empty());
}

// All 28 lines are written whether or not a path is known. Every trailing separator is removed, so
// "/var/tmp//" loses both, but a path that is nothing except "/" is kept.
TEST_F(DesktopSectionsTest, FoldersInOrderAndNeverEndingInASeparator) {
  fake_.folders->paths = {{SystemFolder::kProfile, "/home/ann/"},
                          {SystemFolder::kTemp, "/var/tmp//"},
                          {SystemFolder::kCurrent, "/"},
                          {SystemFolder::kTemplates, "/home/ann/Templates"}};
  const std::vector<std::string> lines = Lines(WriteSystemFoldersLines);
  const char* const labels[] = {"Windows: ",
                                "System: ",
                                "User: ",
                                "Documents: ",
                                "Program Files: ",
                                "Programs: ",
                                "Common Programs: ",
                                "Common Files: ",
                                "Temp: ",
                                "Desktop: ",
                                "Common Desktop: ",
                                "AppData: ",
                                "Common AppData: ",
                                "Favorites: ",
                                "Common Favorites: ",
                                "Start Menu: ",
                                "Start Up: ",
                                "Common Start Up: ",
                                "Cookies: ",
                                "Fonts: ",
                                "History: ",
                                "Internet Temp Files: ",
                                "NetHood: ",
                                "PrintHood: ",
                                "Recent: ",
                                "SendTo: ",
                                "Templates: ",
                                "Current Folder: "};
  // Needed before the loop and the fixed indexes, which go up to 27.
  ASSERT_EQ(lines.size(), 28u);
  for (size_t i = 0; i < 28; ++i) {
    // Checks that the line begins with its label; the rest of the line is then taken as the path.
    EXPECT_EQ(lines[i].rfind(labels[i], 0), 0u) << lines[i];
    const std::string path = lines[i].substr(std::string(labels[i]).size());
    // An unknown folder gives an empty path, and back() must not be called on an empty string, so
    // that check comes first.
    EXPECT_TRUE(path.empty() || path == "/" || path.back() != '/') << lines[i];
  }
  EXPECT_EQ(lines[2], "User: /home/ann");
  EXPECT_EQ(lines[8], "Temp: /var/tmp");
  EXPECT_EQ(lines[26], "Templates: /home/ann/Templates");
  EXPECT_EQ(lines[27], "Current Folder: /");  // the root folder keeps its only "/"
  EXPECT_EQ(lines[0], "Windows: ");
}

TEST_F(DesktopSectionsTest, KeyboardScreenAndMouseLines) {
  fake_.desktop->keyboard = KeyboardState{true, false, true, 1, 31};
  EXPECT_EQ(Lines(WriteKeyboardStatLines),
            (std::vector<std::string>{"NumLock On: True", "CapsLock On: False", "ScrollLock On: True",
                                      "Keyboard Delay: 1", "Keyboard Speed: 31"}));

  // The depth 0x118 prints as 24, which is its low byte 0x18. The refresh rate is 0 although a
  // display mode is present, and the line then says 60Hz. Height is printed before width, the
  // reverse of the order in the structure.
  fake_.desktop->screen = ScreenInfo{true, 0x118, 32, 1920, 1080, 0, 120};
  EXPECT_EQ(Lines(WriteScreenLines),
            (std::vector<std::string>{"Color Depth: 24", "Bits Per Pixel: 32", "Screen Height: 1080",
                                      "Screen Width: 1920", "Refresh Rate: 60Hz", "Pixels per inch: 120"}));
  // Without a display mode nothing is made up: the rate stays 0.
  fake_.desktop->screen = ScreenInfo{};
  EXPECT_EQ(Lines(WriteScreenLines)[4], "Refresh Rate: 0Hz");
  // A known rate is printed unchanged; the 60 is used only in place of 0.
  fake_.desktop->screen = ScreenInfo{true, 24, 32, 800, 600, 75, 96};
  EXPECT_EQ(Lines(WriteScreenLines)[4], "Refresh Rate: 75Hz");

  // The values are given by position, so a new or moved member of the structure would shift them.
  // Most differ from their neighbours, which helps a mix-up show in the lines.
  fake_.desktop->mouse = MouseInfo{true, 5, true, true, 400, 10, 3, false};
  EXPECT_EQ(Lines(WriteMouseLines),
            (std::vector<std::string>{"Mouse Present: True", "Mouse Buttons Count: 5", "Mouse Wheel Present: True",
                                      "Mouse Buttons Swapped: True", "Double Click Time: 400", "Mouse Speed: 10",
                                      "Wheel Scroll Lines: 3", "Snap Cursor To Default Button: False"}));
}

// Format strings are printed as they stand and not filled in. The time zone difference keeps its
// sign, -60 for Berlin. With no morning symbol set, the line for both symbols still has the slash
// and reads "/PM".
TEST_F(DesktopSectionsTest, LocaleLines) {
  LocaleInfo& locale = fake_.locale->locale;
  locale.time_zone = "Europe/Berlin";
  locale.time_zone_bias_minutes = -60;
  locale.long_date_format = "%A, %e. %B %Y";
  locale.short_date_format = "%d.%m.%Y";
  locale.time_format = "%T";
  locale.afternoon_symbol = "PM";
  locale.currency_symbol = "\u20AC";
  locale.language_name = "Deutsch (Deutschland)";
  const std::vector<std::string> lines = Lines(WriteLocaleLines);
  ASSERT_EQ(lines.size(), 10u);
  // This line holds the current date and time, which no fixed text can match, so only its label is
  // checked. The remaining nine lines are compared in full from the second one on.
  EXPECT_EQ(lines[0].rfind("Date and Time: ", 0), 0u);
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()),
            (std::vector<std::string>{
                "Time Zone: Europe/Berlin", "Time Zone Diff: -60", "Long Date Format: %A, %e. %B %Y",
                "Short Day Format: %d.%m.%Y", "Short Time Format: %T", "Morning / Afternoon Symbol: /PM",
                "Currency Symbol: \u20AC", "Default Language: Deutsch (Deutschland)", "Default Language ID: 0"}));
}

}  // namespace
}  // namespace korvane
