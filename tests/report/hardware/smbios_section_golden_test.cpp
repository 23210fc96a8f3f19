// Every real table through every section of the report that reads the SMBIOS
// table, compared with the reviewed text of
// tests/data/golden/<table>/<section key>.txt.

#include <gtest/gtest.h>

#include <string>

#include "report/hardware/golden_support.h"
#include "report/section_table.h"
#include "smbios/smbios_dump_file.h"

namespace korvane {
namespace {

class SmbiosSectionGoldenTest : public ::testing::TestWithParam<std::string> {};

TEST_P(SmbiosSectionGoldenTest, EverySectionMatchesTheReviewedText) {
  const SmbiosTable table{ReadSmbiosDumpFile(testing::SmbiosFixturePath(GetParam()))};
  for (const ReportSection& section : ReportSections()) {
    if (!section.reads_smbios) continue;
    const testing::SectionWriter writer = testing::SmbiosWriterOf(section.key);
    ASSERT_NE(writer, nullptr) << section.key << " reads the SMBIOS table but has no golden";
    testing::ExpectMatchesGolden(testing::RenderHardwareSection(writer, table), GetParam(), std::string(section.key));
  }
}

INSTANTIATE_TEST_SUITE_P(RealTables, SmbiosSectionGoldenTest, ::testing::ValuesIn(testing::SmbiosFixtureNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

// The section table's own writer ends with exactly the text of the golden's
// writer (the BIOS and CPU sections print the system's lines first), and no
// golden writer is left over from a section that went.
TEST(SmbiosSectionGoldenTableTest, EachSectionOfTheReportEndsWithItsGoldenText) {
  const SmbiosTable table{ReadSmbiosDumpFile(testing::SmbiosFixturePath("lenovo-thinkpad-t430"))};
  size_t sections = 0;
  for (const ReportSection& section : ReportSections()) {
    if (!section.reads_smbios) continue;
    ++sections;
    const testing::SectionWriter writer = testing::SmbiosWriterOf(section.key);
    ASSERT_NE(writer, nullptr) << section.key;
    const std::string golden_text = testing::RenderHardwareSection(writer, table);
    const std::string whole = testing::RenderHardwareSection(section.write, table);
    EXPECT_FALSE(golden_text.empty()) << section.key;
    EXPECT_TRUE(whole.ends_with(golden_text)) << section.key << " prints:\n" << whole;
  }
  EXPECT_EQ(sections, testing::SmbiosSectionWriters().size());
}

}  // namespace
}  // namespace korvane
