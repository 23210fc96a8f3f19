// A whole report of a fake machine, byte for byte: the frame, every section in
// its place, CR LF line ends, firmware bytes passed unchanged and program text
// converted to a single-byte code set.

#include <gtest/gtest.h>

#include <string>

#include "fakes/fake_platform.h"
#include "fakes/test_support.h"
#include "report/hardware/golden_support.h"
#include "report/export_report.h"
#include "report/format/regional_settings.h"

namespace korvane {
namespace {

TEST(FullReportGoldenTest, FakeMachineReportMatchesTheReviewedFile) {
  testing::ScopedUtcZone utc;
  testing::ScopedReportEnvironment env("ISO-8859-1");
  testing::FakePlatform fake;
  fake.locale->regional.short_date_format = "%d/%m/%Y";
  fake.locale->regional.long_time_format = "%H:%M:%S";
  fake.identity->computer_name = "PC-07";
  fake.identity->current_user = "\u0416enya";            // not in Latin-1: "?"
  fake.identity->firmware.bios_vendor = "Caf\xE9 BIOS";  // firmware byte E9h as it stands
  fake.identity->firmware.bios_date = "06/15/2009";
  fake.smbios->LoadDump(testing::SmbiosFixturePath("lenovo-thinkpad-t430"));

  testing::TempDir dir;
  testing::RecordingNotifier notifier;
  ExportOptions options;
  options.clock = [] { return std::time_t{1781523045}; };  // 15/06/2026 11:30:45 UTC
  ExportToTextFile(dir.File("PC-07.txt"), fake.platform, notifier, options);
  const std::string text = testing::ReadFile(dir.File("PC-07.txt"));

  EXPECT_NE(text.find("Current User: ?enya\r\n"), std::string::npos);
  EXPECT_NE(text.find("BIOS Vendor: Caf\xE9 BIOS\r\n"), std::string::npos);
  testing::ExpectMatchesGolden(text, "fake-machine", "full-report");
}

}  // namespace
}  // namespace korvane
