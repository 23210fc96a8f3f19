/*
 * Checks the folder, locale and printer sources against settings the tests plant themselves.
 * Environment variables and temporary folders are prepared first, then a source is asked and its
 * answer compared with what was planted. The parsers for user-dirs files, date pictures and zone
 * paths are also called directly with plain strings. Changes to the environment affect the whole
 * process, so ScopedEnv or ScopedVariable undoes them when its scope ends.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>

#include "fakes/test_support.h"
#include "platform/linux/settings/folders_linux.h"
#include "platform/linux/settings/locale_info_linux.h"
#include "platform/linux/printers/printers_linux.h"
#include "platform/linux/scoped_variable.h"
#include "text/time_picture.h"

namespace korvane {
namespace {

using testing::TempDir;
using testing::WriteFile;

// Sets environment variables for one test and puts the old values back.
class ScopedEnv {
 public:
  // May be called again for the same name: only the first call saves, so the value put back is the
  // one from before the test. AbsentFoldersHaveEmptyPaths relies on this when it sets HOME in a
  // loop. A null value removes the variable.
  void Set(const char* name, const char* value) {
    if (!saved_.count(name)) {
      const char* old = std::getenv(name);
      // Copied into a string, because the pointer from getenv may not outlive the setenv below;
      // nullopt keeps "was unset" apart from "was empty".
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    for (const auto& [name, value] : saved_) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
    // The C library keeps zone data derived from TZ, so it has to read the restored value again.
    tzset();
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

// Four of the seven entries survive. The relative path, the value without quotes and $HOMEWORK,
// which merely begins like $HOME, are dropped; leading blanks, a CR before the line break and a
// last line without a break are accepted.
TEST(UserDirsTest, ParsesQuotedPathsAndExpandsHome) {
  const auto dirs = ParseUserDirs(
      "# written by xdg-user-dirs-update\n"
      "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
      "  XDG_DOCUMENTS_DIR=\"/data/My \\\"Docs\\\"\"\r\n"
      "XDG_TEMPLATES_DIR=\"$HOME/\"\n"
      "XDG_MUSIC_DIR=\"relative/music\"\n"
      "XDG_VIDEOS_DIR=$HOME/Videos\n"
      "XDG_PICTURES_DIR=\"$HOMEWORK/pics\"\n"
      "XDG_PUBLICSHARE_DIR=\"$HOME\"",
      "/home/ann");
  EXPECT_EQ(dirs, (std::map<std::string, std::string>{{"XDG_DESKTOP_DIR", "/home/ann/Desktop"},
                                                      {"XDG_DOCUMENTS_DIR", "/data/My \"Docs\""},
                                                      {"XDG_TEMPLATES_DIR", "/home/ann/"},
                                                      {"XDG_PUBLICSHARE_DIR", "/home/ann"}}));
}

TEST(LinuxFolderSourceTest, XdgFoldersFromTheEnvironment) {
  // Declared before env, so the variables are put back before the folders they name are removed.
  TempDir home, config_dir;
  ScopedEnv env;
  env.Set("HOME", home.path().c_str());
  env.Set("XDG_CONFIG_HOME", nullptr);
  // A relative value counts as unset, so the data folders are expected under .local/share in HOME.
  env.Set("XDG_DATA_HOME", "relative/is/ignored");
  // The first entry exists and is therefore the common data folder. It has no autostart subfolder,
  // so the common startup folder is expected under /etc/xdg.
  env.Set("XDG_CONFIG_DIRS", (config_dir.path() + ":/etc/xdg").c_str());
  env.Set("TMPDIR", nullptr);
  for (const char* dir :
       {".config/autostart", ".local/share/applications", ".local/share/fonts", "Dokumente", "Schreibtisch"}) {
    std::filesystem::create_directories(home.File(dir));
  }
  WriteFile(home.File(".config/user-dirs.dirs"),
            "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
            "XDG_TEMPLATES_DIR=\"$HOME/Vorlagen\"\n");
  // The machine's own folders count as they are here.
  const auto if_here = [](const char* path) { return std::filesystem::is_directory(path) ? path : ""; };
  const LinuxFolderSource source;
  const std::pair<SystemFolder, std::string> cases[] = {
      {SystemFolder::kProfile, home.path()},
      {SystemFolder::kPersonal, home.File("Dokumente")},
      {SystemFolder::kDesktop, home.File("Schreibtisch")},
      {SystemFolder::kTemplates, ""},  // named, but not there
      {SystemFolder::kAppData, home.File(".config")},
      {SystemFolder::kCommonAppData, config_dir.path()},
      {SystemFolder::kPrograms, home.File(".local/share/applications")},
      {SystemFolder::kCommonPrograms, if_here("/usr/share/applications")},
      {SystemFolder::kStartup, home.File(".config/autostart")},
      {SystemFolder::kCommonStartup, if_here("/etc/xdg/autostart")},
      {SystemFolder::kFonts, home.File(".local/share/fonts")},
      {SystemFolder::kTemp, "/tmp"},
      {SystemFolder::kWindows, ""},
      {SystemFolder::kCookies, ""},
  };
  for (const auto& [folder, path] : cases) EXPECT_EQ(source.FolderPath(folder), path) << static_cast<int>(folder);

  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  EXPECT_EQ(source.FolderPath(SystemFolder::kCurrent), cwd);
}

// A fresh home without the usual folders, and the home of "nobody"
// (/nonexistent): every folder that is not there has an empty path; the
// temporary and the current folder stay.
TEST(LinuxFolderSourceTest, AbsentFoldersHaveEmptyPaths) {
  TempDir bare;
  ScopedEnv env;
  env.Set("XDG_CONFIG_HOME", nullptr);
  env.Set("XDG_DATA_HOME", nullptr);
  env.Set("XDG_CONFIG_DIRS", bare.File("missing").c_str());
  env.Set("TMPDIR", bare.File("no-tmp").c_str());
  // Created before HOME is set, and kept for both rounds: the test passes only if FolderPath looks
  // at HOME on each call.
  const LinuxFolderSource source;
  for (const std::string& home : {bare.path(), std::string("/nonexistent")}) {
    env.Set("HOME", home.c_str());
    for (SystemFolder folder :
         {SystemFolder::kPersonal, SystemFolder::kDesktop, SystemFolder::kTemplates, SystemFolder::kAppData,
          SystemFolder::kCommonAppData, SystemFolder::kPrograms, SystemFolder::kStartup, SystemFolder::kFonts}) {
      EXPECT_EQ(source.FolderPath(folder), "") << home << " " << static_cast<int>(folder);
    }
    // The bare home itself exists, so the profile path is given there although its subfolders are
    // missing.
    EXPECT_EQ(source.FolderPath(SystemFolder::kProfile), home == bare.path() ? home : "");
    EXPECT_EQ(source.FolderPath(SystemFolder::kTemp), bare.File("no-tmp"));
    EXPECT_FALSE(source.FolderPath(SystemFolder::kCurrent).empty());
  }
}

TEST(LinuxFolderSourceTest, TempIsTheTemporaryFolderNotTheCurrentOne) {
  ScopedEnv env;
  env.Set("TMP", nullptr);
  env.Set("TEMP", nullptr);
  env.Set("TMPDIR", "/var/tmp");
  EXPECT_EQ(LinuxFolderSource().FolderPath(SystemFolder::kTemp), "/var/tmp");
}

// Time fields go together with their separators and the literal characters that belong to them,
// while date fields after the time stay: "%a %b %e %H:%M:%S %Y" keeps its final %Y.
TEST(LocaleTest, DatePartOfADateAndTimePicture) {
  const std::pair<const char*, const char*> cases[] = {
      {"%a %d %b %Y %r %Z", "%a %d %b %Y"},
      {"%a %b %e %H:%M:%S %Y", "%a %b %e %Y"},
      {"%A, %-d. %B %Y %T", "%A, %-d. %B %Y"},
      {"%Y\u5E74%m\u6708%d\u65E5 %H\u6642%M\u5206%S\u79D2", "%Y\u5E74%m\u6708%d\u65E5"},
      {"%x %X", "%x"},
      {"", ""},
  };
  for (const auto& [picture, date] : cases) EXPECT_EQ(DatePartOfPicture(picture), date) << picture;
}

// The name is what follows "zoneinfo/", even in a relative link or under a folder other than the
// one passed in, and a leading "posix/" is cut. A path without that part gives an empty name.
TEST(LocaleTest, ZoneNameOfALink) {
  const std::pair<const char*, const char*> cases[] = {
      {"/usr/share/zoneinfo/Europe/Berlin", "Europe/Berlin"},
      {"../usr/share/zoneinfo/America/New_York", "America/New_York"},
      {"/usr/share/zoneinfo/posix/Asia/Tokyo", "Asia/Tokyo"},
      {"/var/db/timezone/zoneinfo/Etc/UTC", "Etc/UTC"},
      {"/etc/other", ""},
  };
  for (const auto& [path, name] : cases) EXPECT_EQ(ZoneNameFromPath(path, "/usr/share/zoneinfo"), name) << path;
}

TEST(LocaleTest, TimeZoneNameAndStandardBias) {
  ScopedEnv env;
  TempDir zones;
  mkdir(zones.File("Europe").c_str(), 0755);
  // Just the first four bytes of a zone file, so only the name is checked for this zone and not
  // its bias.
  WriteFile(zones.File("Europe/Berlin"), "TZif");
  env.Set("TZ", "Europe/Berlin");
  const LocaleInfo named = LinuxLocaleSource(zones.path()).Locale();
  EXPECT_EQ(named.time_zone, "Europe/Berlin");
  EXPECT_EQ(named.language_id, 0);

  // In a POSIX rule the offset counts hours west of UTC, so -1 is one hour east and the bias is -1
  // * 60 = -60. The summer offset has no part in it.
  env.Set("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
  const LocaleInfo rule = LinuxLocaleSource(zones.path()).Locale();
  EXPECT_EQ(rule.time_zone, "CET");
  EXPECT_EQ(rule.time_zone_bias_minutes, -60);

  // Five hours west: 5 * 60 = 300.
  env.Set("TZ", "EST5EDT,M3.2.0,M11.1.0");
  const LocaleInfo west = LinuxLocaleSource(zones.path()).Locale();
  EXPECT_EQ(west.time_zone, "EST");
  EXPECT_EQ(west.time_zone_bias_minutes, 300);
}

// Holds only while the process is in the C locale, in which every C program starts. The long date
// is that locale's date and time picture with the time cut out, as in the second case of
// DatePartOfADateAndTimePicture.
TEST(LocaleTest, PicturesOfTheCLocale) {
  const LocaleInfo info = LinuxLocaleSource().Locale();
  EXPECT_EQ(info.short_date_format, "%m/%d/%y");
  EXPECT_EQ(info.time_format, "%H:%M:%S");
  EXPECT_EQ(info.long_date_format, "%a %b %e %Y");
  EXPECT_EQ(info.morning_symbol, "AM");
  EXPECT_EQ(info.afternoon_symbol, "PM");
}

TEST(LinuxPrinterSourceTest, NoSchedulerMeansNoPrinters) {
  TempDir dir;
  // A socket path that does not exist, and a local port nobody listens on.
  for (const std::string& server : {dir.File("cups.sock"), std::string("127.0.0.1:1")}) {
    // Lives for one round, so each server name is undone before the next is set.
    testing::ScopedVariable named("CUPS_SERVER", server.c_str());
    EXPECT_TRUE(LinuxPrinterSource().PrinterNames().empty()) << server;
  }
}

}  // namespace
}  // namespace korvane
