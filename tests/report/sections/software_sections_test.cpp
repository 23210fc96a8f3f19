/*
 * Checks the sections on installed programs, windows, environment variables, startup entries and
 * fonts against a fake machine. Each fixture test fills the fake sources and passes a section
 * function to Write, which returns the lines; warnings raised on the way collect in the shared
 * notifier and are checked apart from the text. The rules that mask secret variables are also
 * tested directly, without a report.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fakes/fake_platform.h"
#include "fakes/test_support.h"
#include "report/sections/environment_mask.h"
#include "report/section_lines.h"
#include "report/sections/software_sections.h"

namespace korvane {
namespace {

using testing::FakePlatform;
using testing::RecordingNotifier;
using testing::ScopedReportEnvironment;
using Lines = std::vector<std::string>;

class SoftwareSectionsTest : public ::testing::Test {
 protected:
  // The lines one section writer produces.
  Lines Write(const std::function<void(ReportContext&)>& writer) {
    // The notifier belongs to the fixture, so alerts from several calls within one test add up.
    return testing::SectionLines(writer, fake_.platform, notifier_);
  }

  ScopedReportEnvironment env_;
  FakePlatform fake_;
  RecordingNotifier notifier_;
};

TEST_F(SoftwareSectionsTest, InstalledAppsListsEachGroupUnderItsHeading) {
  // An entry without a name is dropped, while one without a version stays and keeps the space
  // after its name.
  fake_.software->machine_apps = {{"bash", "5.2.15-2"}, {"", "1.0"}, {"NoVersion", ""}};
  fake_.software->user_apps = {{"My Tool", "0.3"}};
  fake_.software->wow64_apps = {{"libc6:i386", "2.36-9"}};
  fake_.identity->is_64bit_os = true;
  // Each dashed line is as long as its heading: 25 characters for the first two, 28 for the third.
  EXPECT_EQ(Write(GetInstalledApps),
            (Lines{"Machine Apps (All Users):", std::string(25, '-'), "bash 5.2.15-2", "NoVersion ", "",
                   "User Apps (Current User):", std::string(25, '-'), "My Tool 0.3",
                   "32Bit Apps on 64bit (WOW64):", std::string(28, '-'), "libc6:i386 2.36-9"}));
}

TEST_F(SoftwareSectionsTest, InstalledAppsLeavesOutWow64OnA32BitSystem) {
  fake_.software->wow64_apps = {{"libc6:i386", "2.36-9"}};
  // On a 32-bit system the third heading goes too, not just its entries. The other groups keep
  // their headings even when they are empty.
  fake_.identity->is_64bit_os = false;
  EXPECT_EQ(Write(GetInstalledApps), (Lines{"Machine Apps (All Users):", std::string(25, '-'), "",
                                            "User Apps (Current User):", std::string(25, '-')}));
}

TEST_F(SoftwareSectionsTest, WindowLinesCutClassAndTitleTo254Characters) {
  const std::string long_title(300, 't');
  std::string long_class;
  // 300 characters take 600 bytes here. The limit counts characters, so 254 of them, or 508 bytes,
  // must remain; a cut at 254 bytes would leave only 127.
  for (int i = 0; i < 300; ++i) long_class += "\xC3\xA9";  // "é": two bytes, one character
  // The largest 32-bit handle must print as a positive number, and a process id of 0 is printed
  // like any other.
  fake_.windows->list.windows = {{"xterm", "", 12582913, 0}, {long_class, long_title, 4294967295u, 4242}};
  const Lines lines = Write(WriteRunningProcessLines);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Class Name = xterm; Title = ; HWND = 12582913; Pid = 0");
  std::string cut_class;
  for (int i = 0; i < 254; ++i) cut_class += "\xC3\xA9";
  EXPECT_EQ(lines[1],
            "Class Name = " + cut_class + "; Title = " + std::string(254, 't') + "; HWND = 4294967295; Pid = 4242");
  // Shortening a long text is normal and must not raise an alert.
  EXPECT_TRUE(notifier_.alerts.empty());
}

TEST_F(SoftwareSectionsTest, FailedWindowEnumerationAlertsAndKeepsTheLinesRead) {
  // The false marks an enumeration that failed after one window had been read: the writer raises
  // an alert but still prints that window.
  fake_.windows->list = {{{"Navigator", "Start", 7, 99}}, false, {}};
  EXPECT_EQ(Write(WriteRunningProcessLines), (Lines{"Class Name = Navigator; Title = Start; HWND = 7; Pid = 99"}));
  EXPECT_EQ(notifier_.alerts, (Lines{"Error: Could not obtain process window hook from system."}));
}

TEST_F(SoftwareSectionsTest, EnvironmentGivesOneLinePerEntryWithSecretsMasked) {
  // Covers the odd shapes an entry can have: a name that starts with an equals sign, an empty
  // value, and no equals sign at all. Only the password changes, and its mask of six stars does
  // not give away the length of the seven-character value.
  fake_.software->environment = {"PATH=/usr/bin:/bin", "=C:=C:\\Work", "DB_PASSWORD=hunter2", "EMPTY=", "NOEQUALS"};
  EXPECT_EQ(Write(WriteEnvironmentLines),
            (Lines{"Environment var: PATH=/usr/bin:/bin", "Environment var: =C:=C:\\Work",
                   "Environment var: DB_PASSWORD=******", "Environment var: EMPTY=", "Environment var: NOEQUALS"}));
}

TEST(EnvironmentMaskTest, SecretNamesAreRecognised) {
  struct Case {
    const char* name;
    bool secret;
  };
  // Case does not matter, and most secret words count anywhere in the name. KEY is narrower:
  // SSH_KEY and gpg_key are secret, but KEYBOARD and MONKEYS are not, so finding those three
  // letters is not enough.
  const Case cases[] = {
      {"PASSWORD", true},        {"mysql_passwd", true}, {"CLIENT_SECRET_ID", true}, {"GITHUB_TOKEN", true},
      {"AWS_CREDENTIALS", true}, {"x_apikey_y", true},   {"SSH_KEY", true},          {"gpg_key", true},
      {"KEYBOARD", false},       {"PATH", false},        {"MONKEYS", false},         {"HOME", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsSecretVariableName(c.name), c.secret) << c.name;
  // The name ends at the first equals sign, so the value is a=b and is masked as a whole.
  EXPECT_EQ(MaskEnvironmentEntry("API_KEY=a=b"), "API_KEY=******");
  // A leading equals sign belongs to the name, here =KEY; the search for the separator must start
  // after it, or the name would be empty and the value shown.
  EXPECT_EQ(MaskEnvironmentEntry("=KEY=x"), "=KEY=******");
}

TEST_F(SoftwareSectionsTest, RunLinesKeepAnEmptyNameOrCommand) {
  // Unlike installed programs, a run entry with an empty name is kept. The command is printed as
  // stored, with $SSHD_OPTS not expanded.
  fake_.software->machine_runs = {{"ssh.service", "/usr/sbin/sshd -D $SSHD_OPTS"}, {"", "/bin/default"}};
  fake_.software->user_runs = {{"timer.timer", ""}};
  EXPECT_EQ(Write(GetMachineRuns), (Lines{"ssh.service: /usr/sbin/sshd -D $SSHD_OPTS", ": /bin/default"}));
  EXPECT_EQ(Write(GetUserRuns), (Lines{"timer.timer: "}));
}

TEST_F(SoftwareSectionsTest, StartupFoldersListOrdinaryVisibleFilesOnly) {
  fake_.software->user_startup = {{".hidden.desktop", true, true}};
  // The first flag marks an ordinary file and the second a hidden one. Files that pass keep the
  // order of the source, so b comes before a.
  fake_.software->machine_startup = {{"b.desktop", true, false},
                                     {"subfolder", false, false},
                                     {".desktop.ini", true, true},
                                     {"a.desktop", true, false}};
  EXPECT_EQ(Write(GetUserStartupFolderFiles), Lines{});
  EXPECT_EQ(Write(GetMachineStartupFolderFiles), (Lines{"b.desktop", "a.desktop"}));
}

TEST_F(SoftwareSectionsTest, LegacyStartupFilesGetTheirSubHeadingsAndRawLines) {
  // Both sub-headings appear even when neither file has any lines.
  EXPECT_EQ(Write(GetAutoExecAndConfigFiles),
            (Lines{"", "AutoExec.bat", "------------", "", "Config.sys", "----------"}));
  // The empty line and the byte 0x82, which is not valid UTF-8 on its own, must come through
  // unchanged.
  fake_.software->config_sys = {"DEVICE=C:\\DOS\\HIMEM.SYS", "", "FILES=\x82"};
  EXPECT_EQ(Write(GetAutoExecAndConfigFiles), (Lines{"", "AutoExec.bat", "------------", "", "Config.sys", "----------",
                                                     "DEVICE=C:\\DOS\\HIMEM.SYS", "", "FILES=\x82"}));
}

TEST_F(SoftwareSectionsTest, FontsAreListedOnceInCaseBlindOrder) {
  // Only exact repeats are removed, so the two spellings of Noto Sans both stay. Sorting ignores
  // case: by byte value, cantarell would come after the names that start with a capital.
  fake_.fonts->families = {"Noto Sans", "cantarell", "DejaVu Sans", "Noto Sans", "noto sans", "Bitstream Vera"};
  EXPECT_EQ(Write(WriteInstalledFontsLines), (Lines{"Font: Bitstream Vera", "Font: cantarell", "Font: DejaVu Sans",
                                                    "Font: Noto Sans", "Font: noto sans"}));
}

}  // namespace
}  // namespace korvane
