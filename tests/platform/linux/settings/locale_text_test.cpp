// Dates, times and system text under locales whose code set is not UTF-8,
// built with localedef into a temporary folder and reached through LOCPATH.
// Each case runs in a child process, which owns its locale.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "fakes/fake_platform.h"
#include "fakes/test_support.h"
#include "platform/linux/child_process.h"
#include "platform/linux/settings/folders_linux.h"
#include "platform/linux/settings/locale_info_linux.h"
#include "platform/linux/software/software_linux.h"
#include "text/code_set.h"
#include "report/sections/cpu_memory_sections.h"
#include "report/sections/desktop_sections.h"
#include "report/sections/identity_sections.h"
#include "report/format/regional_settings.h"
#include "report/report_environment.h"
#include "report/section_lines.h"
#include "report/sections/software_sections.h"

namespace korvane {
namespace {

using testing::CommandOutput;
using testing::RunInChild;

// A locale compiled from the system's sources, e.g. ja_JP with EUC-JP.
class BuiltLocale {
 public:
  BuiltLocale(const std::string& source, const std::string& charmap) : name_(source + "." + charmap) {
    const auto built = CommandOutput({"localedef", "-c", "-i", source, "-f", charmap, dir_.File(name_)});
    struct stat info {};
    if (!built && stat(dir_.File(name_).c_str(), &info) != 0) missing_ = "localedef could not build " + name_;
  }
  // Why the locale is not there; empty when it is.
  const std::string& missing() const { return missing_; }
  const std::string& name() const { return name_; }
  std::vector<std::string> Environment() const { return {"LOCPATH=" + dir_.path(), "LC_ALL=" + name_}; }

  // The report's start in this locale, in the calling (child) process.
  void Enter() const {
    for (const std::string& entry : Environment()) {
      const size_t eq = entry.find('=');
      setenv(entry.substr(0, eq).c_str(), entry.substr(eq + 1).c_str(), 1);
    }
    InitReportEnvironment();
    if (CodeSet::Name() == "ANSI_X3.4-1968") throw std::runtime_error("locale " + name_ + " did not load");
  }

  // What `date` prints for the moment in this locale, in the locale's bytes.
  std::string Date(const std::string& moment, const std::string& picture) const {
    std::vector<std::string> env = Environment();
    env.push_back("TZ=UTC");
    const auto out = CommandOutput({"date", "-d", moment, "+" + picture}, env);
    if (!out || out->empty()) throw std::runtime_error("date failed for " + moment);
    return out->substr(0, out->size() - 1);  // without the line break
  }

 private:
  testing::TempDir dir_;
  std::string name_;
  std::string missing_;
};

std::string RunIn(const BuiltLocale& locale, const std::function<std::string()>& body) {
  const testing::ChildResult result = RunInChild([&] {
    locale.Enter();
    return body();
  });
  if (!result.succeeded) throw std::runtime_error("child failed: " + result.output);
  return result.output;
}

struct LocaleCase {
  const char* locale;  // source.charmap
  const char* word;    // a word in that code set
};

class LocaleTextTest : public ::testing::TestWithParam<LocaleCase> {
 protected:
  void SetUp() override {
    const std::string name = GetParam().locale;
    const size_t dot = name.find('.');
    locale_ = std::make_unique<BuiltLocale>(name.substr(0, dot), name.substr(dot + 1));
    if (!locale_->missing().empty()) GTEST_SKIP() << locale_->missing();
  }
  std::unique_ptr<BuiltLocale> locale_;
};

// The header, "Date and Time" and "BIOS Date" are formatted once, in the
// locale's own characters, and reach the report in its code set: as `date`
// prints them.
TEST_P(LocaleTextTest, DatesAndTimesMatchTheSystemsDate) {
  const std::string expected_date_time = locale_->Date("2026-12-15 13:04:05", "%x %X");
  const std::string expected_bios_date = locale_->Date("2009-06-15", "%x");
  const std::string report = RunIn(*locale_, [] {
    std::tm local{};
    local.tm_year = 126, local.tm_mon = 11, local.tm_mday = 15, local.tm_wday = 2, local.tm_yday = 348;
    local.tm_hour = 13, local.tm_min = 4, local.tm_sec = 5;
    testing::FakePlatform fake;
    fake.identity->firmware.bios_date = "06/15/09";
    fake.locale->regional = LinuxLocaleSource().Regional();
    return CodeSet::Encode(FormatDateTime(fake.locale->regional, local)) + "\n" +
           testing::SectionText(WriteBiosSummaryLines, fake.platform);
  });
  EXPECT_EQ(report.substr(0, report.find('\n')), expected_date_time);
  EXPECT_NE(report.find("BIOS Date: " + expected_bios_date + "\r\n"), std::string::npos) << report;
}

// Environment values and file names are bytes in the locale's code set; the
// report, written in that code set, holds the same bytes.
TEST_P(LocaleTextTest, EnvironmentAndFileNamesKeepTheirCharacters) {
  testing::TempDir dir;
  const std::string word = GetParam().word;
  const std::string home = dir.File(word);
  ASSERT_EQ(mkdir(home.c_str(), 0700), 0);
  ASSERT_EQ(mkdir((home + "/.config").c_str(), 0700), 0);
  ASSERT_EQ(mkdir((home + "/.config/autostart").c_str(), 0700), 0);
  testing::WriteFile(home + "/.config/autostart/" + word + ".desktop", "");
  const std::string report = RunIn(*locale_, [&] {
    setenv("V1", word.c_str(), 1);
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    testing::FakePlatform fake;
    fake.platform.software = std::make_unique<LinuxSoftwareSource>();
    fake.platform.folders = std::make_unique<LinuxFolderSource>();
    return testing::SectionText(WriteEnvironmentLines, fake.platform) +
           testing::SectionText(WriteSystemFoldersLines, fake.platform) +
           testing::SectionText(GetUserStartupFolderFiles, fake.platform);
  });
  EXPECT_NE(report.find("Environment var: V1=" + word + "\r\n"), std::string::npos) << report;
  EXPECT_NE(report.find("\r\nUser: " + home + "\r\n"), std::string::npos) << report;
  EXPECT_NE(report.find("\r\nStart Up: " + home + "/.config/autostart\r\n"), std::string::npos) << report;
  EXPECT_NE(report.find("\r\n" + word + ".desktop"), std::string::npos) << report;
}

INSTANTIATE_TEST_SUITE_P(NonUtf8, LocaleTextTest,
                         ::testing::Values(LocaleCase{"ja_JP.EUC-JP", "\xC6\xFC\xCB\xDC"},  // 日本
                                           LocaleCase{"de_DE.ISO-8859-1", "caf\xE9"}),      // café
                         [](const auto& info) {
                           std::string name = info.param.locale;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

// Up Time is a span of time: the zone of the locale's time picture
// ("%Z %I:%M:%S %p" in ar_EG) has no place in it.
TEST(UpTimeLocaleTest, ArabicTimePictureLosesItsZone) {
  const BuiltLocale locale("ar_EG", "UTF-8");
  if (!locale.missing().empty()) GTEST_SKIP() << locale.missing();
  const uint64_t seconds = 3 * 86400 + 12 * 3600 + 18 * 60 + 1;
  const std::string expected = "Up Time: 3 " + locale.Date("@" + std::to_string(seconds % 86400), "%I:%M:%S %p");
  const std::string report = RunIn(locale, [&] {
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    testing::FakePlatform fake;
    fake.identity->up_time_ms = seconds * 1000;
    fake.locale->regional = LinuxLocaleSource().Regional();
    return testing::SectionText(WriteComputerIdLines, fake.platform);
  });
  EXPECT_NE(report.find("\r\n" + expected + "\r\n"), std::string::npos) << report;
}

}  // namespace
}  // namespace korvane
