/*
 * Checks the port connector (type 8), system slot (type 9) and on-board device (type 10) sections,
 * first with real tables against golden texts, then with hand-made tables for single rules.
 * SectionLines renders a table and splits the text at its line ends, so most tests compare whole
 * lists and notice an extra, missing or reordered line. Slot supplies a complete type 9 structure,
 * and the tests vary the table version or the slot's codes around it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/hardware/golden_support.h"
#include "report/hardware/section_test_support.h"
#include "report/hardware/structure_bytes.h"
#include "report/hardware/hardware_sections.h"

namespace korvane {
namespace {

using testing::SectionLines;
using testing::SmbiosTableBuilder;
using testing::StructureBytes;

// A type 9 structure of SMBIOS 2.6 and later (Length 11h).
StructureBytes Slot(uint8_t designation, uint8_t type, uint16_t id, uint8_t characteristics1) {
  // Only four values vary; the rest are fixed and show up in the expected lines, such as 0Dh for
  // the 16x bus width and 82h for bus 130. Offset 10h is not set and stays 0, as StructureBytes
  // starts zero-filled.
  StructureBytes slot(0x11);
  slot.Byte(0x04, designation).Byte(0x05, type).Byte(0x06, 0x0D).Byte(0x07, 0x04).Byte(0x08, 0x04);
  slot.Word(0x09, id).Byte(0x0B, characteristics1).Byte(0x0C, 0x03).Word(0x0D, 0x0001).Byte(0x0F, 0x82);
  return slot;
}

// The parameter is the name of one real table, so each table is reported as a test of its own.
class PortSlotSectionsGoldenTest : public ::testing::TestWithParam<std::string> {};

TEST_P(PortSlotSectionsGoldenTest, MatchesReviewedReport) {
  testing::ExpectSectionsMatchGolden(GetParam(), {{GetPortConnectorInfo, "GetPortConnectorInfo"},
                                                  {GetSystemSlotInfo, "GetSystemSlotInfo"},
                                                  {GetOnBoardSystemInfo, "GetOnBoardSystemInfo"}});
}

// GoogleTest allows only letters, digits and underscores in these names, while a table name can
// hold dashes, hence the name generator.
INSTANTIATE_TEST_SUITE_P(RealTables, PortSlotSectionsGoldenTest, ::testing::ValuesIn(testing::SmbiosFixtureNames()),
                         testing::FixtureTestName());

TEST(PortSlotSectionsTest, TablesWithoutTheirStructuresSayNothingWasFound) {
  // The type 1 structure keeps the table from being empty, so the messages must come from the
  // missing types and not from a missing table.
  const SmbiosTableBuilder table = SmbiosTableBuilder(2, 7).Add(1, 0x0001, StructureBytes(0x1B)).EndOfTable();
  EXPECT_EQ(SectionLines(GetPortConnectorInfo, table), std::vector<std::string>{"No Port Connector Info was found"});
  EXPECT_EQ(SectionLines(GetSystemSlotInfo, table), std::vector<std::string>{"No System Slot  Info was found"});
  EXPECT_EQ(SectionLines(GetOnBoardSystemInfo, table), std::vector<std::string>{"No OnBoard System Info was found"});
}

TEST(PortSlotSectionsTest, PortConnectorsFollowEachOtherWithoutSeparator) {
  const SmbiosTableBuilder table =
      SmbiosTableBuilder(2, 7)
          .Add(8, 0x0800,
               StructureBytes(0x09).Byte(0x04, 1).Byte(0x05, 0x0B).Byte(0x06, 0).Byte(0x07, 0x00).Byte(0x08, 0x1F),
               {"J1A1 LAN"})
          .Add(8, 0x0801,
               StructureBytes(0x09).Byte(0x04, 0).Byte(0x05, 0xA5).Byte(0x06, 7).Byte(0x07, 0xFF).Byte(0x08, 0x22),
               {"unused"})
          .EndOfTable();
  // Five lines per connector with no blank line between them. String number 0 and a number past
  // the set both leave the label with nothing after it, and connector code A5h, which has no name,
  // prints as Unknown.
  const std::vector<std::string> expected{
      "Internal Reference Designator: J1A1 LAN",
      "Internal Connector Type: RJ-45",
      "External Reference Designator: ",
      "External Connector Type: None",
      "Port Type: Network Port",
      "Internal Reference Designator: ",
      "Internal Connector Type: Unknown",
      "External Reference Designator: ",  // string number past the set
      "External Connector Type: Other  Use Reference Designator Strings to supply information",
      "Port Type: MFDP (Multi-Function Display Port)",
  };
  EXPECT_EQ(SectionLines(GetPortConnectorInfo, table), expected);
}

TEST(PortSlotSectionsTest, SegmentAndBusFollowTheVersionText) {
  struct Case {
    uint8_t major, minor;
    bool bus_lines;
  };
  // "2.10" sorts before "2.6" as text.
  const Case cases[] = {{2, 5, false}, {2, 6, true}, {2, 7, true}, {3, 0, true}, {2, 10, false}};
  for (const Case& c : cases) {
    // The structure is the same in every case and long enough for both bus fields, so only the
    // version can decide whether their lines appear.
    const SmbiosTableBuilder table =
        SmbiosTableBuilder(c.major, c.minor).Add(9, 0x0900, Slot(1, 0xB6, 0x0002, 0x0C), {"PCIE1"}).EndOfTable();
    std::vector<std::string> expected{
        "Slot Designation: PCIE1",     "Slot Type: PCI Express Gen 3 x16", "Slot Data Bus Width: 16x or x16",
        "Current Usage: In use",       "Slot Length: Long Length",         "Slot ID: 0002",
        "Characteristics 1: 00001100", "Characteristics 2: 00000011",
    };
    // The segment word is printed as four hex digits, but the bus byte in decimal: 82h is 130.
    if (c.bus_lines) {
      expected.push_back("Segment Group Number: 0001");
      expected.push_back("Bus Number: 130");
    }
    EXPECT_EQ(SectionLines(GetSystemSlotInfo, table), expected) << int{c.major} << "." << int{c.minor};
  }
}

TEST(PortSlotSectionsTest, SlotsFollowEachOtherWithoutSeparator) {
  // Version 2.5 leaves out the segment and bus lines, so each slot has eight lines and the second
  // slot starts at index 8.
  const SmbiosTableBuilder table = SmbiosTableBuilder(2, 5)
                                       .Add(9, 0x0900, Slot(1, 0xB7, 0xABCD, 0x00), {"A"})
                                       .Add(9, 0x0901, Slot(0, 0x06, 0x0010, 0xFF))
                                       .EndOfTable();
  const std::vector<std::string> lines = SectionLines(GetSystemSlotInfo, table);
  // The indexes below reach 14, so a shorter list has to end the test here.
  ASSERT_EQ(lines.size(), 16u);
  // B7h is one past B6h, the PCI Express Gen 3 x16 code used above, and has no name.
  EXPECT_EQ(lines[1], "Slot Type: Unknown");
  EXPECT_EQ(lines[5], "Slot ID: ABCD");
  EXPECT_EQ(lines[6], "Characteristics 1: 00000000");
  EXPECT_EQ(lines[8], "Slot Designation: ");
  EXPECT_EQ(lines[9], "Slot Type: PCI");
  EXPECT_EQ(lines[14], "Characteristics 1: 11111111");
}

TEST(PortSlotSectionsTest, OnBoardDevicePrintsOnlyTheFirstEntryAndTheWholeTypeByte) {
  // One structure listing three devices (enabled Ethernet, video, sound), then
  // a disabled video device.
  const SmbiosTableBuilder table = SmbiosTableBuilder(2, 7)
                                       .Add(10, 0x0A00, {0x85, 1, 0x03, 2, 0x87, 3}, {"LAN", "VGA", "Audio"})
                                       .Add(10, 0x0A01, {0x03, 1}, {"Onboard VGA"})
                                       .EndOfTable();
  // Bit 7 of the type byte is the enabled flag and the low seven bits are the type: 85h is 133,
  // enabled, type 5 (Ethernet), while 03h is a disabled type 3 (Video). The number line keeps the
  // flag in, hence 133 and not 5. Here each record does end with a blank line.
  const std::vector<std::string> expected{
      "Device Type: 133", "Description: LAN",         "Enabled: True",  "Device Type Description: Ethernet", "",
      "Device Type: 3",   "Description: Onboard VGA", "Enabled: False", "Device Type Description: Video",    "",
  };
  EXPECT_EQ(SectionLines(GetOnBoardSystemInfo, table), expected);
}

TEST(PortSlotSectionsTest, StructureCutByTheEndOfTheTableStaysInsideTheBuffer) {
  // A slot structure whose formatted area runs past the end of the table: the
  // codes it lacks read as 0 ("Unknown"), the numbers it lacks have no line
  // (and ASan checks that nothing reads beyond).
  const SmbiosTableBuilder table = SmbiosTableBuilder(2, 6).AddRaw({9, 0x11, 0x00, 0x09, 0x00, 0xA5, 0x0D});
  const std::vector<std::string> expected{
      "Slot Designation: ",     "Slot Type: PCI Express", "Slot Data Bus Width: 16x or x16",
      "Current Usage: Unknown", "Slot Length: Unknown",
  };
  EXPECT_EQ(SectionLines(GetSystemSlotInfo, table), expected);
}

TEST(PortSlotSectionsTest, FirmwareTextReachesTheReportByteForByte) {
  // "\xE9" is not UTF-8: copied unchanged as firmware text, it would turn into
  // "?" if it went through the code-set conversion.
  const SmbiosTableBuilder table = SmbiosTableBuilder(2, 7)
                                       .Add(8, 0x0800, StructureBytes(0x09).Byte(0x04, 1).Byte(0x06, 1), {"Entr\xE9"})
                                       .Add(9, 0x0900, Slot(1, 0x06, 0, 0), {"Fente\xE9"})
                                       .Add(10, 0x0A00, {0x83, 1}, {"Vid\xE9o"})
                                       .EndOfTable();
  // Both designators name string 1; index 2 is the external one. The indexes below pick the line
  // that holds the string in each of the other sections.
  EXPECT_EQ(SectionLines(GetPortConnectorInfo, table)[2], "External Reference Designator: Entr\xE9");
  EXPECT_EQ(SectionLines(GetSystemSlotInfo, table)[0], "Slot Designation: Fente\xE9");
  EXPECT_EQ(SectionLines(GetOnBoardSystemInfo, table)[1], "Description: Vid\xE9o");
}

}  // namespace
}  // namespace korvane
