/*
 * Checks that a table made by SmbiosTableBuilder is one TSmbiosReader can index, with structures
 * in the order added.
 */
#include <gtest/gtest.h>

#include "report/hardware/golden_support.h"
#include "smbios/smbios_dump_file.h"
#include "smbios/smbios_reader.h"

namespace korvane {
namespace {

TEST(SmbiosTableBuilderTest, BuildsATableTheReaderIndexes) {
  // Table() returns a reference into the temporary builder, so the table must be copied here, not
  // bound by reference.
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
