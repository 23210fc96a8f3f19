// The port, slot, on-board device and memory sections over tables that are
// not whole: a real table cut short inside each of their structures (the
// fields must be read inside the buffer, which ASan watches, and each
// structure still gives one block), and a table the user may not read.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "fakes/fake_platform.h"
#include "fakes/test_support.h"
#include "report/hardware/dmidecode_text.h"
#include "report/hardware/golden_support.h"
#include "report/hardware/hardware_sections.h"
#include "report/hardware/smbios_section_support.h"
#include "report/section_lines.h"
#include "smbios/smbios_dump_file.h"
#include "smbios/smbios_reader.h"
#include "report/hardware/smbios_remark_texts.h"

namespace korvane {
namespace {

size_t CountLinesStartingWith(const std::vector<std::string>& lines, const std::string& start) {
  return static_cast<size_t>(
      std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.starts_with(start); }));
}

// A block is counted by a line each keeps however short its structure (a
// number the cut takes away has no line); an empty `start` counts the blank
// line that ends each block.
size_t CountBlocks(const std::vector<std::string>& lines, const std::string& start) {
  if (start.empty()) return static_cast<size_t>(std::count(lines.begin(), lines.end(), std::string()));
  return CountLinesStartingWith(lines, start);
}

std::vector<std::string> Render(testing::SectionWriter writer, const SmbiosTable& table) {
  return testing::SplitCrLf(testing::RenderHardwareSection(writer, table));
}

// Where each structure of the table begins, worked out apart from the
// reader: dmidecode's list of the table (handle, type and length of each
// structure, in order) walked over the bytes, each structure's strings ending
// at the first double NUL after its formatted area.
struct PlacedStructure {
  uint8_t type;
  size_t offset;
  size_t length;
};

std::vector<PlacedStructure> PlaceDmidecodeStructures(const std::string& fixture, const std::vector<uint8_t>& bytes) {
  std::vector<PlacedStructure> placed;
  size_t offset = 0;
  for (const testing::DmidecodeStructure& s :
       testing::ReadDmidecodeText(testing::DmidecodeTextPath(fixture)).structures) {
    EXPECT_LT(offset + 4, bytes.size());
    if (offset + 4 >= bytes.size()) break;
    EXPECT_EQ(bytes[offset], s.type) << "at " << offset;
    EXPECT_EQ(bytes[offset + 2] | (bytes[offset + 3] << 8), s.handle) << "at " << offset;
    const size_t length = bytes[offset + 1];
    placed.push_back({s.type, offset, length});
    size_t end = offset + length;
    while (end + 1 < bytes.size() && !(bytes[end] == 0 && bytes[end + 1] == 0)) ++end;
    offset = end + 2;
  }
  return placed;
}

// The blocks a section must write for a table cut at `length`: one for each
// structure of its type whose header lies before the cut (a structure cut in
// its formatted area or strings still gives its block).
size_t BlocksBeforeCut(const std::vector<PlacedStructure>& placed, uint8_t type, size_t length) {
  return static_cast<size_t>(std::count_if(placed.begin(), placed.end(), [&](const PlacedStructure& s) {
    return s.type == type && s.offset + 4 <= length;
  }));
}

TEST(CutTableSectionsTest, EveryStructureOfACutTableGivesOneBlock) {
  // This table has structures of all six types the sections read.
  const std::string fixture = "lenovo-thinkpad-w510";
  const SmbiosTable whole{ReadSmbiosDumpFile(testing::SmbiosFixturePath(fixture))};
  const std::vector<PlacedStructure> placed = PlaceDmidecodeStructures(fixture, whole.raw.SMBIOSTableData);
  ASSERT_EQ(placed.size(), 82u);
  const struct {
    testing::SectionWriter writer;
    uint8_t type;
    const char* block_line;  // once in each block, kept however short it is
  } sections[] = {
      {GetPortConnectorInfo, 8, "Port Type: "},
      {GetSystemSlotInfo, 9, "Slot Designation: "},
      {GetOnBoardSystemInfo, 10, "Device Type Description: "},
      {GetMemoryDeviceInfo, 17, "Part Number: "},
      {GetMemDeviceMappedInfo, 20, ""},
  };
  // Cut points inside each structure the sections read (and the memory
  // arrays the device blocks print): in its header, in the middle of its
  // formatted area and where its strings begin.
  size_t cuts = 0;
  for (const PlacedStructure& cut_in : placed) {
    if (cut_in.type != 8 && cut_in.type != 9 && cut_in.type != 10 && cut_in.type != 16 && cut_in.type != 17 &&
        cut_in.type != 20) {
      continue;
    }
    for (const size_t at : {size_t{2}, cut_in.length / 2 + 1, cut_in.length}) {
      const size_t length = cut_in.offset + at;
      SmbiosTable cut = whole;
      cut.raw.SMBIOSTableData.resize(length);
      SCOPED_TRACE("table cut to " + std::to_string(length) + " bytes");
      ++cuts;
      for (const auto& section : sections) {
        EXPECT_EQ(CountBlocks(Render(section.writer, cut), section.block_line),
                  BlocksBeforeCut(placed, section.type, length))
            << section.block_line;
      }
    }
  }
  EXPECT_EQ(cuts, 3u * (10 + 3 + 1 + 1 + 4 + 2));
}

TEST(UnreadableTableSectionsTest, EachSectionSaysNothingWasFoundAndAsksForRoot) {
  // The table exists but may not be read: every section says it found
  // nothing, and the user learns once why.
  struct Case {
    testing::SectionWriter writer;
    const char* line;
  };
  const Case cases[] = {
      {GetPortConnectorInfo, "No Port Connector Info was found"},
      {GetSystemSlotInfo, "No System Slot  Info was found"},
      {GetOnBoardSystemInfo, "No OnBoard System Info was found"},
      {GetMemoryDeviceInfo, "No Memory Device Info was found"},
      {GetMemDeviceMappedInfo, "No Memory Device Mapped Address Info was found"},
  };
  testing::ScopedReportEnvironment env;
  testing::FakePlatform fake;
  fake.smbios->table.unavailable = SmbiosTableUnavailable::kNoPermission;
  testing::RecordingNotifier notifier;
  for (const Case& c : cases) {
    EXPECT_EQ(testing::SectionLines(c.writer, fake.platform, notifier), std::vector<std::string>{c.line});
    ASSERT_FALSE(notifier.remarks.empty());
    EXPECT_EQ(notifier.remarks.back(), testing::kNeedsRootRemark);
  }
}

}  // namespace
}  // namespace korvane
