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
#include "report/hardware/golden_support.h"
#include "report/hardware/hardware_sections.h"
#include "report/hardware/smbios_section_support.h"
#include "report/section_lines.h"
#include "smbios/smbios_dump_file.h"
#include "smbios/smbios_reader.h"

namespace korvane {
namespace {

size_t CountLinesStartingWith(const std::vector<std::string>& lines, const std::string& start) {
  return static_cast<size_t>(
      std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.starts_with(start); }));
}

std::vector<std::string> Render(testing::SectionWriter writer, const SmbiosTable& table) {
  return testing::SplitCrLf(testing::RenderHardwareSection(writer, table));
}

// Cut points inside each structure the sections read: in its header, in the
// middle of its formatted area and where its strings begin.
std::vector<size_t> CutPoints(const TSmbiosReader& reader) {
  std::vector<size_t> cuts;
  for (const TSMBiosTableEntry& entry : reader.SMBiosTablesList()) {
    const uint8_t type = entry.Header.TableType;
    if (type != 8 && type != 9 && type != 10 && type != 16 && type != 17 && type != 20) continue;
    const size_t start = static_cast<size_t>(entry.Index);
    for (size_t offset : {size_t{2}, size_t{entry.Header.Length} / 2 + 1, size_t{entry.Header.Length}}) {
      cuts.push_back(start + offset);
    }
  }
  return cuts;
}

TEST(CutTableSectionsTest, EveryStructureOfACutTableGivesOneBlock) {
  // This table has structures of all six types the sections read.
  const SmbiosTable whole{ReadSmbiosDumpFile(testing::SmbiosFixturePath("lenovo-thinkpad-w510"))};
  const std::vector<size_t> cuts = CutPoints(TSmbiosReader(whole.raw));
  ASSERT_EQ(cuts.size(), 3u * (10 + 3 + 1 + 1 + 4 + 2));
  for (size_t length : cuts) {
    SmbiosTable cut = whole;
    cut.raw.SMBIOSTableData.resize(length);
    const TSmbiosReader reader(cut.raw);
    SCOPED_TRACE("table cut to " + std::to_string(length) + " bytes");

    const size_t ports = reader.PortConnectorInfo().size();
    EXPECT_EQ(CountLinesStartingWith(Render(GetPortConnectorInfo, cut), "Port Type: "), ports);
    // A structure the cut leaves short still gives its block; the numbers it
    // lacks have no line, so the blocks are counted by a line each keeps.
    const size_t slots = reader.SystemSlotInfo().size();
    EXPECT_EQ(CountLinesStartingWith(Render(GetSystemSlotInfo, cut), "Slot Designation: "), slots);
    const size_t devices = reader.OnBoardSystemInfo().size();
    EXPECT_EQ(CountLinesStartingWith(Render(GetOnBoardSystemInfo, cut), "Device Type Description: "), devices);
    const size_t memory = reader.MemoryDeviceInfo().size();
    EXPECT_EQ(CountLinesStartingWith(Render(GetMemoryDeviceInfo, cut), "Part Number: "), memory);
    const size_t mapped = reader.MemoryDeviceMappedAddressInformation().size();
    const std::vector<std::string> mapped_lines = Render(GetMemDeviceMappedInfo, cut);
    EXPECT_EQ(static_cast<size_t>(std::count(mapped_lines.begin(), mapped_lines.end(), std::string())), mapped);
  }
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
    EXPECT_EQ(notifier.remarks.back(), SmbiosEmptyRemark(SmbiosTableUnavailable::kNoPermission, ""));
  }
}

}  // namespace
}  // namespace korvane
