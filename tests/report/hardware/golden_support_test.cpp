#include <gtest/gtest.h>

#include "report/hardware/golden_support.h"
#include "smbios/smbios_dump_file.h"
#include "smbios/smbios_reader.h"
#include "smbios/version_gate.h"

namespace korvane {
namespace {

TEST(SmbiosVersionGateTest, ComparesTextByCharacterCodes) {
  EXPECT_TRUE(SmbiosVersionNotBefore("2.7", "2.7"));
  EXPECT_TRUE(SmbiosVersionNotBefore("2.8", "2.7"));
  EXPECT_TRUE(SmbiosVersionNotBefore("3.0", "2.7"));
  EXPECT_FALSE(SmbiosVersionNotBefore("2.6", "2.7"));
  EXPECT_FALSE(SmbiosVersionNotBefore("2.10", "2.7"));
  EXPECT_FALSE(SmbiosVersionNotBefore("0.0", "2.3"));
}

TEST(SmbiosTableBuilderTest, BuildsATableTheReaderIndexes) {
  const SmbiosTable table = testing::SmbiosTableBuilder(2, 7)
                                .Add(1, 0x0100, {1, 2}, {"Maker", "Model"})
                                .Add(2, 0x0200, {})
                                .EndOfTable()
                                .Table();
  TSmbiosReader reader(table.raw);
  ASSERT_EQ(reader.SMBiosTablesList().size(), 3u);
  EXPECT_EQ(reader.SysInfo().String(2), "Model");
  EXPECT_EQ(reader.SMBiosTablesList()[1].Header.Handle, 0x0200);
  EXPECT_EQ(reader.SmbiosVersion(), "2.7");
}

}  // namespace
}  // namespace korvane
