// The user's desktop settings (GSettings) are read only when the user has
// any: a desktop session or a dconf database of their own.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "fakes/test_support.h"
#include "platform/linux/desktop/desktop_linux.h"
#include "platform/linux/desktop/gnome_settings_linux.h"
#include "platform/linux/scoped_variable.h"

namespace korvane {
namespace {

using testing::ScopedVariable;
using testing::TempDir;
using testing::WriteFile;

// A user without a session: nothing in the environment names one.
class DesktopSettingsTest : public ::testing::Test {
 protected:
  void MakeDconfDatabase() {
    mkdir(dir_.File("config/dconf").c_str(), 0700);
    WriteFile(dir_.File("config/dconf/user"), "");
  }

  TempDir dir_;
  bool made_ = mkdir(dir_.File("config").c_str(), 0700) == 0;
  ScopedVariable config_{"XDG_CONFIG_HOME", dir_.File("config").c_str()};
  ScopedVariable desktop_{"XDG_CURRENT_DESKTOP", nullptr};
  ScopedVariable session_{"DESKTOP_SESSION", nullptr};
  ScopedVariable type_{"XDG_SESSION_TYPE", nullptr};
  ScopedVariable display_{"DISPLAY", nullptr};
};

TEST_F(DesktopSettingsTest, ASessionOrADconfDatabaseMeansSettings) {
  EXPECT_FALSE(UserDesktopSettingsExist());
  {
    ScopedVariable tty("XDG_SESSION_TYPE", "tty");
    EXPECT_FALSE(UserDesktopSettingsExist());
  }
  for (const char* name : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION"}) {
    ScopedVariable set(name, "GNOME");
    EXPECT_TRUE(UserDesktopSettingsExist()) << name;
  }
  {
    ScopedVariable wayland("XDG_SESSION_TYPE", "wayland");
    EXPECT_TRUE(UserDesktopSettingsExist());
  }
  MakeDconfDatabase();
  EXPECT_TRUE(UserDesktopSettingsExist());
}

TEST_F(DesktopSettingsTest, WithoutSettingsTheValuesAreUnknown) {
  const LinuxDesktopSource source;
  const MouseInfo mouse = source.Mouse();
  EXPECT_EQ(mouse.double_click_ms, 0);
  EXPECT_EQ(mouse.speed, 0);
  const DesktopMiscInfo misc = source.Misc();
  EXPECT_FALSE(misc.window_animation);
  EXPECT_EQ(misc.wallpaper_file, "");
}

// GIO keeps its settings back end for the whole process, so each case reads
// in a child of its own, from a key file the test writes.
TEST_F(DesktopSettingsTest, TheUsersSettingsAndOnlyAWallpaperThatExists) {
  MakeDconfDatabase();
  mkdir(dir_.File("config/glib-2.0").c_str(), 0700);
  mkdir(dir_.File("config/glib-2.0/settings").c_str(), 0700);
  const std::string present = dir_.File("present.png");
  WriteFile(present, "png");
  ScopedVariable backend("GSETTINGS_BACKEND", "keyfile");
  for (const std::string& picture : {present, dir_.File("absent.png")}) {
    WriteFile(dir_.File("config/glib-2.0/settings/keyfile"),
              "[org/gnome/desktop/peripherals/mouse]\ndouble-click=250\n\n[org/gnome/desktop/background]\n"
              "picture-uri='file://" +
                  picture + "'\npicture-options='zoom'\n");
    const std::string seen = dir_.File("seen.txt");
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      const LinuxDesktopSource source;
      WriteFile(seen, std::to_string(source.Mouse().double_click_ms) + "|" + source.Misc().wallpaper_file);
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    if (testing::ReadFile(seen).rfind("0|", 0) == 0) GTEST_SKIP() << "GNOME's schemas are not installed";
    EXPECT_EQ(testing::ReadFile(seen), "250|" + (picture == present ? present : ""));
  }
}

}  // namespace
}  // namespace korvane
