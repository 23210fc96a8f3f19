/*
 * Feeds fixed inputs to the functions that turn raw X and GNOME values into report settings, flags
 * and paths, and compares the results. The tests share no state and need no running X server or
 * desktop session. The table-driven ones print the failing input, which tells a broken case from
 * its neighbours.
 */
#include <gtest/gtest.h>

#include "platform/linux/desktop/desktop_linux.h"
#include "platform/linux/desktop/gnome_settings_linux.h"
#include "platform/linux/desktop/x_desktop_values_linux.h"
#include "platform/linux/desktop/x_display_linux.h"

namespace korvane {
namespace {

TEST(DesktopValuesTest, KeyboardRepeatOntoTheReportScales) {
  // Delays go to the nearest of four steps 250 ms apart, from 250 ms at 0 to 1000 ms at 3. 374 is
  // just under the midpoint 375 and stays at 0, 660 is nearer to 750 than to 500 and gives 2, and
  // values outside the range take the end steps.
  const std::pair<int, int> delays[] = {{0, 0}, {250, 0}, {374, 0}, {500, 1}, {660, 2}, {750, 2}, {1000, 3}, {5000, 3}};
  for (const auto& [ms, setting] : delays) EXPECT_EQ(RepeatDelaySetting(ms), setting) << ms;
  // Intervals in ms: 400 is 2.5 a second, 33 about 30, 40 (X's default 25 a second).
  const std::pair<int, int> speeds[] = {{1000, 0}, {400, 0}, {100, 8}, {40, 25}, {33, 31}, {10, 31}, {0, 31}};
  for (const auto& [ms, setting] : speeds) EXPECT_EQ(RepeatSpeedSetting(ms), setting) << ms;
}

TEST(DesktopValuesTest, DpiFromTheResourceDatabase) {
  EXPECT_EQ(DpiFromResources("Xcursor.size:\t24\nXft.dpi:\t144\n"), 144);
  EXPECT_EQ(DpiFromResources("Xft.dpi: 96.4"), 96);
  EXPECT_EQ(DpiFromResources("Xft.dpi:\tbig\n"), 0);
  // The name must match from the start of its line, not merely somewhere within it.
  EXPECT_EQ(DpiFromResources("XXft.dpi: 120\n"), 0);
  EXPECT_EQ(DpiFromResources(nullptr), 0);
}

TEST(DesktopValuesTest, GnomePictureOptionsOntoWallpaperStyles) {
  struct Case {
    const char* options;
    int style;
    bool tiled;
    bool shown;
  };
  const Case cases[] = {{"centered", 0, false, true}, {"stretched", 2, false, true}, {"scaled", 6, false, true},
                        {"zoom", 10, false, true},    {"spanned", 22, false, true},  {"wallpaper", 0, true, true},
                        {"none", 0, false, false},    {"", 0, false, true}};
  for (const Case& c : cases) {
    const WallpaperPlacement p = PlacementOfPictureOptions(c.options);
    EXPECT_EQ(p.style, c.style) << c.options;
    EXPECT_EQ(p.tiled, c.tiled) << c.options;
    EXPECT_EQ(p.shown, c.shown) << c.options;
  }
}

TEST(DesktopValuesTest, PictureUriAsAPath) {
  EXPECT_EQ(FilePathOfUri("file:///usr/share/backgrounds/sea%20view.jpg"), "/usr/share/backgrounds/sea view.jpg");
  EXPECT_EQ(FilePathOfUri("https://example.org/a.jpg"), "");
  EXPECT_EQ(FilePathOfUri("/not/a/uri.jpg"), "");
  EXPECT_EQ(FilePathOfUri(""), "");
}

TEST(DesktopValuesTest, GnomeMouseSpeedOntoOneToTwenty) {
  // The middle, 0, lands on 10, and speeds outside -1 to 1 are held at the ends: -2 gives 1, 3
  // gives 20.
  const std::pair<double, int> cases[] = {{-1, 1}, {-2, 1}, {-0.5, 6}, {0, 10}, {0.5, 15}, {1, 20}, {3, 20}};
  for (const auto& [speed, setting] : cases) EXPECT_EQ(MouseSpeedSetting(speed), setting) << speed;
}

TEST(DesktopValuesTest, RightToLeftLanguages) {
  for (const char* code : {"ar", "he", "fa", "ur", "yi"}) EXPECT_TRUE(IsRightToLeftLanguage(code)) << code;
  // The lone "a" begins "ar" but must not match: a code counts only as a whole.
  for (const char* code : {"", "en", "de", "tr", "a"}) EXPECT_FALSE(IsRightToLeftLanguage(code)) << code;
}

TEST(DesktopValuesTest, DisplayNamesWorthTrying) {
  // Nothing serves display 4095 here; a display of another host is left to the deadline.
  EXPECT_FALSE(LocalDisplaySocketAnswers(":4095"));
  EXPECT_FALSE(LocalDisplaySocketAnswers("unix:4095.0"));
  EXPECT_FALSE(LocalDisplaySocketAnswers("no-colon"));
  EXPECT_TRUE(LocalDisplaySocketAnswers("display-host.invalid:0"));
}

}  // namespace
}  // namespace korvane
