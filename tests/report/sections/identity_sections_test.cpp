/*
 * Checks the report sections on the computer, its operating system and the install date, and the
 * naming of Windows versions. The section tests set values in a fake identity source, run one
 * writer and compare its lines. PlatformText is tested directly with a table of version numbers.
 * The last test runs the complete export to a file to see what an exception from a value source
 * does to it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <algorithm>
#include <stdexcept>

#include "fakes/fake_platform.h"
#include "fakes/test_support.h"
#include "report/section_lines.h"
#include "report/export_report.h"
#include "report/sections/identity_sections.h"
#include "report/format/regional_settings.h"
#include "report/section_table.h"
#include "report/sections/windows_family.h"

namespace korvane {
namespace {

using testing::FakePlatform;
using testing::ReadFile;
using testing::RecordingNotifier;
using testing::ScopedReportEnvironment;
using testing::SplitCrLf;
using testing::TempDir;

// Every test starts with a new fake, so anything a test does not set has the fake's default value.
// Several expected lines below depend on those defaults.
class SectionTest : public ::testing::Test {
 protected:
  std::vector<std::string> Run(void (*writer)(ReportContext&)) { return testing::SectionLines(writer, fake_.platform); }

  ScopedReportEnvironment env_;
  FakePlatform fake_;
};

TEST_F(SectionTest, ComputerIdLinesInOrderWithTheirValues) {
  auto& id = *fake_.identity;
  id.computer_name = "build-07";
  id.current_user = "ada";
  id.is_administrator = true;
  id.domain_name = "EXAMPLE";
  id.local_workgroup = "WORKGROUP";
  // The network flag does not affect the address: the lines say False and still show 10.1.2.3.
  id.is_network_present = false;
  id.ip_address = "10.1.2.3";
  id.comment = "Lab machine";
  // The factor 1000ull makes the sum 64 bits wide. The 999 milliseconds are one short of a further
  // second and must be dropped, so the line ends in 09 and not in 10.
  id.up_time_ms = (3 * 86400 + 14 * 3600 + 5 * 60 + 9) * 1000ull + 999;
  EXPECT_EQ(Run(WriteComputerIdLines), (std::vector<std::string>{
                                           "Computer Name: build-07",
                                           "Current User: ada",
                                           "Is Administrator: True",
                                           "Domain Name: EXAMPLE",
                                           "Local Workgroup: WORKGROUP",
                                           "Registered Company: ",
                                           "Registered Owner: ",
                                           "Is Network Present: False",
                                           "IP Address: 10.1.2.3",
                                           "Comment: Lab machine",
                                           "Up Time: 3 14:05:09",
                                       }));
}

// A span of time has no zone, though the locale's time picture may name one.
TEST_F(SectionTest, UpTimeOfFortySecondsUsesTheLongTimeFormatWithoutZone) {
  // Forty seconds after a start at zero is an hour of 0, which the 12-hour format writes as 12 AM.
  // The number of days comes before the formatted time, even when it is 0.
  fake_.identity->up_time_ms = 40'000;
  for (const char* picture : {"%I:%M:%S %p", "%Z %I:%M:%S %p"}) {
    fake_.locale->regional.long_time_format = picture;
    // Both formats must give the same text, so the zone and the space after it have to disappear
    // together. The up time is the last line of the section.
    EXPECT_EQ(Run(WriteComputerIdLines).back(), "Up Time: 0 12:00:40 AM") << picture;
  }
}

// Zero is a real date, the start of 1970, and differs from a missing value, for which no line is
// written. 2147483648 is one more than a signed 32-bit number can hold and would turn into a date
// in 1901 if it were stored in one. The third value falls on 29 February 2000.
TEST_F(SectionTest, InstallDateIsPrintedInUtcFromUnsignedSeconds) {
  const struct {
    std::optional<uint64_t> seconds;
    std::vector<std::string> lines;
  } cases[] = {
      {0, {"OS Install Date and Time: 1970/01/01 00:00:00 [y/m/d h:m:s]"}},
      {2147483648u, {"OS Install Date and Time: 2038/01/19 03:14:08 [y/m/d h:m:s]"}},
      {951782400, {"OS Install Date and Time: 2000/02/29 00:00:00 [y/m/d h:m:s]"}},
      {std::nullopt, {}},
  };
  testing::SetEnv("TZ", "America/New_York");  // must not shift the printed time
  for (const auto& c : cases) {
    fake_.identity->os_install_time = c.seconds;
    // A missing value appears in the failure message as the largest 64-bit number, because -1 is
    // converted to the unsigned type.
    EXPECT_EQ(Run(GetOSInstalledDate), c.lines) << c.seconds.value_or(-1);
  }
  // The variable belongs to the whole process, so it is removed again to keep the zone out of
  // later tests. The checks in the loop do not end the test on failure, and so this line is still
  // reached.
  testing::UnsetEnv("TZ");
}

// No Windows platform number is set, so the platform is "Linux" and the combined version line has
// an empty first part: ".6.1.76.". The last part, the service pack, is empty too. The lines about
// Windows features are all written, so the section has the same 25 lines as on Windows.
TEST_F(SectionTest, OsInfoOnLinuxHasEveryLineWithTheUnknownForms) {
  auto& id = *fake_.identity;
  id.product_name = "Debian GNU/Linux 12 (bookworm)";
  id.product_id = "debian 12";
  id.version.major = 6;
  id.version.minor = 1;
  id.version.build = 76;
  id.boot_mode = BootMode::kSafeMode;
  id.is_remote_session = true;
  EXPECT_EQ(Run(WriteOsInfoLines), (std::vector<std::string>{
                                       "Platform: Linux",
                                       "Product Name: Debian GNU/Linux 12 (bookworm)",
                                       "Product ID: debian 12",
                                       "Windows Version: 6.1",
                                       "Build Number: 76",
                                       "Is 64Bit OS: True",
                                       "Service Pack: ",
                                       "Service Pack Major.Minor: 0.0",
                                       "Win32 Platform.Major.Minor.Build.CSD: .6.1.76.",
                                       "Plus Avilable: False",
                                       "Is UAC Active: False",
                                       "Boot Mode: SafeMode",
                                       "Have Ex Info: False",
                                       "Win32 Suite Mask: 0",
                                       "Win32 Have Product Info: False",
                                       "Win32 Product Info: 0",
                                       "Has Pen Extensions: False",
                                       "Is Win 9x: False",
                                       "Is Win NT: False",
                                       "Is Win 32s: False",
                                       "Is Wow64: True",
                                       "Is Server: False",
                                       "Is Media Center: False",
                                       "Is Tablet PC: False",
                                       "Is Remote Session: True",
                                   }));
}

// Only selected lines are compared, by index, so a line inserted or removed in the section moves
// the numbers here.
TEST_F(SectionTest, OsInfoOfAWindowsVersion) {
  auto& v = fake_.identity->version;
  // Platform number 2 stands for the NT family, which sets "Is Win NT" to True. Together with
  // version 6.1 it gives "Windows 7".
  v.win32_platform_id = 2;
  v.major = 6;
  v.minor = 1;
  v.build = 0x00011DB1;  // only the low 16 bits count: 7601
  v.service_pack = "Service Pack 1";
  v.service_pack_major = 1;
  // Decides two lines: both "Is 64Bit OS" and "Is Wow64" print False here, and both print True in
  // the Linux test.
  fake_.identity->is_64bit_os = false;
  fake_.identity->boot_mode = BootMode::kUnknown;
  const std::vector<std::string> lines = Run(WriteOsInfoLines);
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[0], "Platform: Windows 7");
  EXPECT_EQ(lines[4], "Build Number: 7601");
  EXPECT_EQ(lines[5], "Is 64Bit OS: False");
  EXPECT_EQ(lines[7], "Service Pack Major.Minor: 1.0");
  EXPECT_EQ(lines[8], "Win32 Platform.Major.Minor.Build.CSD: 2.6.1.7601.Service Pack 1");
  EXPECT_EQ(lines[11], "Boot Mode: Unknown");
  EXPECT_EQ(lines[18], "Is Win NT: True");
  EXPECT_EQ(lines[20], "Is Wow64: False");
}

// Within 10.0 the build decides: 21999 is still Windows 10 and 22000 is Windows 11. The server
// flag changes the name for 6.2, 6.3 and 10.0 but not for 6.0 and 6.1, so build 26100 is either
// Windows 11 or Windows Server 2025. Unlisted versions fall back to a more general name: 6.4 gives
// "Windows Vista", while 11.0 and platform 0 give "Windows NT".
TEST(WindowsFamilyTest, PlatformTextFollowsTheFamilyTable) {
  const struct {
    uint32_t platform, major, minor, build;
    bool server;
    const char* text;
  } cases[] = {
      {1, 4, 0, 0, false, "Windows 95"},
      {1, 4, 10, 0, false, "Windows 98"},
      {1, 4, 90, 0, false, "Windows ME"},
      {1, 3, 95, 0, false, "Windows 98"},
      {2, 5, 0, 2195, false, "Windows 2000"},
      {2, 5, 1, 2600, false, "Windows XP"},
      {2, 5, 2, 3790, true, "Windows 2003 Server"},
      {2, 6, 0, 6002, false, "Windows Vista"},
      {2, 6, 0, 6002, true, "Windows Vista"},  // Server 2008 keeps the row of its version
      {2, 6, 1, 7601, false, "Windows 7"},
      {2, 6, 1, 7601, true, "Windows 7"},
      {2, 6, 2, 9200, false, "Windows 8"},
      {2, 6, 2, 9200, true, "Windows Server 2012"},
      {2, 6, 3, 9600, false, "Windows 8.1"},
      {2, 6, 3, 9600, true, "Windows Server 2012 R2"},
      {2, 6, 4, 9841, false, "Windows Vista"},
      {2, 10, 0, 10240, false, "Windows 10"},
      {2, 10, 0, 19045, false, "Windows 10"},
      {2, 10, 0, 21999, false, "Windows 10"},
      {2, 10, 0, 22000, false, "Windows 11"},
      {2, 10, 0, 26100, false, "Windows 11"},
      {2, 10, 0, 14393, true, "Windows Server 2016"},
      {2, 10, 0, 17763, true, "Windows Server 2019"},
      {2, 10, 0, 20348, true, "Windows Server 2022"},
      {2, 10, 0, 26100, true, "Windows Server 2025"},
      {2, 11, 0, 30000, false, "Windows NT"},
      {0, 3, 10, 0, false, "Windows NT"},
  };
  for (const auto& c : cases) {
    // A new object for each row, so nothing from the row before can influence the name.
    OsVersion v;
    v.win32_platform_id = c.platform;
    v.major = c.major;
    v.minor = c.minor;
    v.build = c.build;
    v.is_server = c.server;
    EXPECT_EQ(PlatformText(v), c.text) << c.platform << " " << c.major << "." << c.minor << "." << c.build
                                       << (c.server ? " server" : "");
  }
}

// An error of a value source ends the export inside its section; the next
// export works.
TEST(IdentityExportTest, FailingIs64BitOSEndsTheExportInsideOsInfo) {
  // Only this one query fails; everything else is inherited from the normal fake. The export
  // therefore gets as far as the section that asks for the word size.
  struct ThrowingIdentity : testing::FakeIdentitySource {
    bool Is64BitOS() const override { throw std::runtime_error("word size query failed"); }
  };
  ScopedReportEnvironment env;
  TempDir dir;
  FakePlatform fake;
  RecordingNotifier notifier;
  fake.platform.identity = std::make_unique<ThrowingIdentity>();
  const std::string path = dir.File("report.txt");
  // The exception has to reach the caller with its own type; it is neither swallowed nor turned
  // into a partly filled report.
  EXPECT_THROW(ExportToTextFile(path, fake.platform, notifier), std::runtime_error);
  // An unfinished report never takes the place of the target.
  EXPECT_FALSE(std::filesystem::exists(path));

  // Only the identity source is exchanged. Path, notifier and the rest of the platform are the
  // ones from the failed run, so anything that run left behind must not hinder the next one.
  fake.platform.identity = std::make_unique<testing::FakeIdentitySource>();
  EXPECT_NO_THROW(ExportToTextFile(path, fake.platform, notifier));
  // The line ends on both sides make this match a heading on a line of its own and not the same
  // words inside other text.
  EXPECT_NE(ReadFile(path).find("\r\nInstalled Fonts\r\n"), std::string::npos);
}

}  // namespace
}  // namespace korvane
