// Structures of older SMBIOS versions are shorter than the sections' fields
// reach. A field past a structure's Length is absent: its line is left out
// rather than filled from the string-set that follows the formatted area
// (a memory device of SMBIOS 2.2 once printed "Speed: 18756 MHz", the
// characters "DI" of its first string).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "report/hardware/hardware_sections.h"
#include "report/hardware/section_test_support.h"
#include "report/hardware/structure_bytes.h"

namespace korvane {
namespace {

using testing::SectionLines;
using testing::SmbiosTableBuilder;
using testing::StructureBytes;

struct ShortCase {
  const char* name;
  uint8_t major, minor;
  uint8_t type;
  StructureBytes structure;
  std::vector<std::string> strings;
  testing::SectionWriter writer;
  std::vector<std::string> kept;       // lines the section still writes
  std::vector<std::string_view> gone;  // beginnings of lines it must not write
};

bool AnyLineStartsWith(const std::vector<std::string>& lines, std::string_view start) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.starts_with(start); });
}

TEST(ShortStructureSectionsTest, FieldsPastTheLengthHaveNoLine) {
  const ShortCase cases[] = {
      {"memory device of 2.2 (Length 15h)",
       2,
       2,
       17,
       StructureBytes(0x15)
           .Word(0x08, 64)
           .Word(0x0A, 64)
           .Word(0x0C, 512)
           .Byte(0x0E, 0x09)
           .Byte(0x10, 1)
           .Byte(0x12, 0x0F),
       {"DIMM0", "BANK0"},
       GetMemoryDeviceInfo,
       {"Total Width: 64 bits", "Size: 512 Mbytes", "Device Locator: DIMM0", "Memory Type: SDRAM",
        "Manufacturer: ", "Part Number: "},
       {"Speed:"}},
      {"system slot of 2.0 (Length 0Ch)",
       2,
       0,
       9,
       StructureBytes(0x0C).Byte(0x04, 1).Word(0x09, 1).Byte(0x0B, 0x0C),
       {"PCI1"},
       GetSystemSlotInfo,
       {"Slot Designation: PCI1", "Slot ID: 0001", "Characteristics 1: 00001100"},
       {"Characteristics 2:"}},
      {"system slot of Length 0Dh in a 2.7 table",
       2,
       7,
       9,
       StructureBytes(0x0D).Byte(0x04, 1).Word(0x09, 1).Byte(0x0B, 0x0C).Byte(0x0C, 0x01),
       {"PCI1"},
       GetSystemSlotInfo,
       {"Characteristics 2: 00000001"},
       {"Segment Group Number:", "Bus Number:"}},
      {"memory device mapped address of Length 13h in a 2.7 table",
       2,
       7,
       20,
       StructureBytes(0x13).DWord(0x08, 0x3FFFFF).Word(0x0C, 0x1100).Byte(0x12, 1),
       {"XXXXXXXXXXXXXXXX"},
       GetMemDeviceMappedInfo,
       {"Ending   Address: 003FFFFF", "Interleaved Data Depth: 1"},
       {"Extended Starting Address:", "Extended Ending Address:"}},
      {"on-board devices without a device (Length 4)",
       2,
       7,
       10,
       StructureBytes(0x04),
       {"Video"},
       GetOnBoardSystemInfo,
       {"Description: "},
       {"Device Type:", "Enabled:"}},
  };
  for (const ShortCase& c : cases) {
    SCOPED_TRACE(c.name);
    SmbiosTableBuilder table(c.major, c.minor);
    table.Add(c.type, 0x0100, c.structure, c.strings).EndOfTable();
    const std::vector<std::string> lines = SectionLines(c.writer, table);
    for (const std::string& line : c.kept) EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    for (std::string_view start : c.gone) EXPECT_FALSE(AnyLineStartsWith(lines, start)) << start;
  }
}

}  // namespace
}  // namespace korvane
