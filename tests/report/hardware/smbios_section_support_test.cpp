#include "report/hardware/smbios_section_support.h"

#include <gtest/gtest.h>

#include "fakes/fake_platform.h"
#include "fakes/test_support.h"
#include "smbios/smbios_table_builder.h"
#include "report/hardware/smbios_remark_texts.h"

namespace korvane {
namespace {

using testing::FakePlatform;
using testing::RecordingNotifier;
using testing::TempDir;

struct SectionFixture {
  TempDir dir;
  FakePlatform fake;
  RecordingNotifier notifier;
  ReportFile out;
  ReportContext ctx{out, fake.platform, notifier};
};

TEST(SmbiosSectionSupportTest, ReaderHoldsThePlatformTable) {
  SectionFixture f;
  f.fake.smbios->LoadDump(testing::SmbiosFixture("lenovo-thinkpad-t430.smbios"));
  const TSmbiosReader reader = MakeSectionReader(f.ctx);
  EXPECT_EQ(reader.SMBiosTablesList().size(), 69u);
  EXPECT_EQ(reader.BuiltInPointingDeviceInformation().size(), 2u);
  EXPECT_TRUE(f.notifier.remarks.empty());
}

TEST(SmbiosSectionSupportTest, ADeniedTableIsEmptyAndTheUserIsToldRootIsNeeded) {
  SectionFixture f;
  f.fake.smbios->table.unavailable = SmbiosTableUnavailable::kNoPermission;
  const TSmbiosReader reader = MakeSectionReader(f.ctx);
  EXPECT_TRUE(reader.SMBiosTablesList().empty());
  ASSERT_EQ(f.notifier.remarks.size(), 1u);
  EXPECT_EQ(f.notifier.remarks[0], testing::kNeedsRootRemark);
  EXPECT_TRUE(f.notifier.alerts.empty());
}

TEST(SmbiosSectionSupportTest, AMissingOrUnreadableTableIsRemarkedOnOnce) {
  const struct {
    SmbiosTableUnavailable why;
    std::string remark;
  } cases[] = {
      {SmbiosTableUnavailable::kNoTable, testing::kNoTableRemark},
      {SmbiosTableUnavailable::kUnreadable,
       "The hardware sections (SMBIOS) are empty: the firmware's SMBIOS table cannot be read (DMI: Is a directory)."},
  };
  for (const auto& c : cases) {
    SectionFixture f;
    f.fake.smbios->table.unavailable = c.why;
    f.fake.smbios->table.detail = "DMI: Is a directory";
    const TSmbiosReader reader = MakeSectionReader(f.ctx);
    EXPECT_TRUE(reader.SMBiosTablesList().empty());
    EXPECT_EQ(f.notifier.remarks, std::vector<std::string>{c.remark});
  }
}

}  // namespace
}  // namespace korvane
