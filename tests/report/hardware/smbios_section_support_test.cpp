/*
 * Checks how the report obtains its SMBIOS table, using a fake platform and a notifier that
 * records remarks and alerts. The first two tests call ReadReportSmbios directly, with a loaded
 * dump and with an unavailable table; the last exports whole reports and counts the reads of the
 * table.
 */
#include "report/hardware/smbios_section_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/fake_platform.h"
#include "fakes/test_support.h"
#include "report/export_report.h"
#include "report/section_selection.h"
#include "smbios/smbios_table_builder.h"

namespace korvane {
namespace {

using testing::FakePlatform;
using testing::RecordingNotifier;
using testing::ScopedReportEnvironment;

TEST(SmbiosSectionSupportTest, ReaderHoldsThePlatformTable) {
  FakePlatform fake;
  RecordingNotifier notifier;
  fake.smbios->LoadDump(testing::SmbiosFixture("lenovo-thinkpad-t430.smbios"));
  const TSmbiosReader reader = ReadReportSmbios(fake.platform, notifier);
  // Both counts belong to this particular dump and change if the fixture is replaced.
  EXPECT_EQ(reader.SMBiosTablesList().size(), 69u);
  EXPECT_EQ(reader.BuiltInPointingDeviceInformation().size(), 2u);
  EXPECT_TRUE(notifier.remarks.empty());
}

TEST(SmbiosSectionSupportTest, AnEmptyTableIsRemarkedOnOnceWithItsReason) {
  const struct {
    SmbiosTableUnavailable why;
    std::string remark;
  } cases[] = {
      {SmbiosTableUnavailable::kNoPermission,
       "The hardware sections (SMBIOS) are empty: reading the firmware's SMBIOS table needs root rights. "
       "Run korvane as root (for example with sudo) to include them."},
      {SmbiosTableUnavailable::kNoTable,
       "The hardware sections (SMBIOS) are empty: this machine exposes no SMBIOS table."},
      {SmbiosTableUnavailable::kUnreadable,
       "The hardware sections (SMBIOS) are empty: the firmware's SMBIOS table cannot be read (DMI: Is a directory)."},
  };
  // The detail is set in every case but expected only in the kUnreadable remark. Comparing the
  // whole list also proves that there is exactly one remark, and an unavailable table must raise
  // no alert.
  for (const auto& c : cases) {
    FakePlatform fake;
    RecordingNotifier notifier;
    fake.smbios->table.unavailable = c.why;
    fake.smbios->table.detail = "DMI: Is a directory";
    const TSmbiosReader reader = ReadReportSmbios(fake.platform, notifier);
    EXPECT_TRUE(reader.SMBiosTablesList().empty());
    EXPECT_EQ(notifier.remarks, std::vector<std::string>{c.remark});
    EXPECT_TRUE(notifier.alerts.empty());
  }
}

// The table is read and indexed once for a whole report, however many
// hardware sections it holds, and not at all when none is chosen.
TEST(SmbiosSectionSupportTest, AReportReadsTheTableOnce) {
  // A new fake for each format starts the read counter afresh.
  for (const ReportFormat format : {ReportFormat::kText, ReportFormat::kJson}) {
    ScopedReportEnvironment env;
    FakePlatform fake;
    RecordingNotifier notifier;
    fake.smbios->LoadDump(testing::SmbiosFixture("lenovo-thinkpad-t430.smbios"));
    ExportOptions options;
    options.format = format;
    ExportToText(fake.platform, notifier, options);
    EXPECT_EQ(fake.smbios->reads, 1);
    options.sections = SelectSections("os,memory");
    ExportToText(fake.platform, notifier, options);
    // The counter runs on across both exports, so still 1 means the second one read nothing.
    EXPECT_EQ(fake.smbios->reads, 1) << "no hardware section chosen";
  }
}

}  // namespace
}  // namespace korvane
