/*
 * Tests the two memory sections, the one listing memory devices with their arrays and the one
 * listing mapped addresses. Real tables are compared with expected files; edge cases use small
 * tables put together from MemoryArray, MemoryDevice and MappedAddress. DeviceLines and ArrayLines
 * hold the text that belongs to the fixed values in those helpers, so a change to a helper's bytes
 * needs the same change in its lines.
 */
#include <gtest/gtest.h>

#include <cstdint>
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

// A type 16 structure of SMBIOS 2.7 and later (Length 17h): on the system
// board, system memory, single-bit ECC.
StructureBytes MemoryArray(uint32_t capacity_kb, uint64_t extended_bytes, uint16_t devices) {
  // Offsets count from the start of the structure, header included, so the first field is at 04h.
  // FFFEh at 0Bh means that no error information structure is provided.
  StructureBytes array(0x17);
  array.Byte(0x04, 0x03).Byte(0x05, 0x03).Byte(0x06, 0x05).DWord(0x07, capacity_kb).Word(0x0B, 0xFFFE);
  array.Word(0x0D, devices).QWord(0x0F, extended_bytes);
  return array;
}

// A type 17 structure of SMBIOS 2.7 (Length 22h) with strings 1 to 4 for the
// locators, manufacturer and part number.
StructureBytes MemoryDevice(uint16_t array_handle, uint16_t size, uint32_t extended_size = 0) {
  // Bytes 10h, 11h, 17h and 1Ah hold string numbers, counted from 1 in the order of the strings
  // given to Add. The zeros at 18h and 19h name no string, which is why the serial number and
  // asset tag lines end after the colon and space.
  StructureBytes device(0x22);
  device.Word(0x04, array_handle).Word(0x06, 0xFFFE).Word(0x08, 72).Word(0x0A, 64).Word(0x0C, size);
  device.Byte(0x0E, 0x09).Byte(0x10, 1).Byte(0x11, 2).Byte(0x12, 0x18).Word(0x15, 1600);
  device.Byte(0x17, 3).Byte(0x18, 0).Byte(0x19, 0).Byte(0x1A, 4).DWord(0x1C, extended_size);
  return device;
}

const std::vector<std::string> kDeviceStrings{"DIMM_A1", "BANK 0", "Samsung", "M393B2G70BH0-YK0"};

// Twelve lines for each device. Tests that index into the output rely on this order: size is 2,
// speed 7, manufacturer 8 and part number 11.
std::vector<std::string> DeviceLines(const std::string& size_line) {
  return {"Total Width: 72 bits",    "Data Width: 64 bits",  size_line,           "Form Factor: DIMM",
          "Device Locator: DIMM_A1", "Bank Locator: BANK 0", "Memory Type: DDR3", "Speed: 1600 MHz",
          "Manufacturer: Samsung",   "Serial Number: ",      "Asset Tag: ",       "Part Number: M393B2G70BH0-YK0"};
}

// Eight lines, the first of them the blank line that separates the block from its device. The
// capacity is at index 6.
std::vector<std::string> ArrayLines(const std::string& capacity_line, const std::string& devices_line) {
  return {"",
          "Physical Memory Array",
          "---------------------",
          "Location: System board or motherboard",
          "Use: System memory",
          "Error Correction: Single-bit ECC",
          capacity_line,
          devices_line};
}

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

class MemorySectionsGoldenTest : public ::testing::TestWithParam<std::string> {};

TEST_P(MemorySectionsGoldenTest, MatchesReviewedReport) {
  testing::ExpectSectionsMatchGolden(
      GetParam(), {{GetMemoryDeviceInfo, "GetMemoryDeviceInfo"}, {GetMemDeviceMappedInfo, "GetMemDeviceMappedInfo"}});
}

// The instances come from the fixture directory, so another .smbios file there adds a test without
// a change here, and that test needs its expected files.
INSTANTIATE_TEST_SUITE_P(RealTables, MemorySectionsGoldenTest, ::testing::ValuesIn(testing::SmbiosFixtureNames()),
                         testing::FixtureTestName());

TEST(MemorySectionsTest, TablesWithoutDevicesSayNothingWasFound) {
  // An array alone does not make a memory device.
  const SmbiosTableBuilder table = SmbiosTableBuilder(2, 7).Add(16, 0x1000, MemoryArray(0x01000000, 0, 2)).EndOfTable();
  EXPECT_EQ(SectionLines(GetMemoryDeviceInfo, table), std::vector<std::string>{"No Memory Device Info was found"});
  EXPECT_EQ(SectionLines(GetMemDeviceMappedInfo, table),
            std::vector<std::string>{"No Memory Device Mapped Address Info was found"});
}

// The block is printed after each device that refers to the array, not once per array: two devices
// give device, array, device, array. Size 4000h is 16384 and 0800h is 2048, both in megabytes
// because bit 15 is clear.
TEST(MemorySectionsTest, DevicesOfOneArrayEachRepeatTheArrayBlock) {
  const SmbiosTableBuilder table = SmbiosTableBuilder(2, 7)
                                       .Add(16, 0x1000, MemoryArray(0x01000000, 0, 2))
                                       .Add(17, 0x1100, MemoryDevice(0x1000, 0x4000), kDeviceStrings)
                                       .Add(17, 0x1101, MemoryDevice(0x1000, 0x0800), kDeviceStrings)
                                       .EndOfTable();
  const std::vector<std::string> array = ArrayLines("Maximum Capacity: 16777216 Kb", "Memory devices: 2");
  EXPECT_EQ(SectionLines(GetMemoryDeviceInfo, table),
            Join({DeviceLines("Size: 16384 Mbytes"), array, DeviceLines("Size: 2048 Mbytes"), array}));
}

TEST(MemorySectionsTest, ExtendedMaximumCapacityAndExtendedSize) {
  // Both short fields hold the marker that sends the reader to the extended one. Capacity
  // 80000000h selects the 64-bit byte count, 1000000000h = 68719476736, and the unit changes from
  // Kb to bytes. Size 7FFFh selects the extended size, 8000h = 32768 megabytes.
  const SmbiosTableBuilder table = SmbiosTableBuilder(2, 7)
                                       .Add(16, 0x1000, MemoryArray(0x80000000, 0x0000001000000000, 16))
                                       .Add(17, 0x1100, MemoryDevice(0x1000, 0x7FFF, 0x00008000), kDeviceStrings)
                                       .EndOfTable();
  EXPECT_EQ(SectionLines(GetMemoryDeviceInfo, table),
            Join({DeviceLines("Size: 32768 Mbytes"),
                  ArrayLines("Maximum Capacity: 68719476736 bytes", "Memory devices: 16")}));
}

TEST(MemorySectionsTest, KilobyteCapacityPrintsAsSignedDoubleWord) {
  // Capacity 80000001h is one above the marker, so the extended value 10h is ignored and the field
  // is printed as a signed number: 2147483649 - 4294967296 = -2147483647. Size 9000h has bit 15
  // set, so the other bits count kilobytes: 1000h = 4096 Kb, or 4 megabytes.
  const SmbiosTableBuilder table = SmbiosTableBuilder(2, 7)
                                       .Add(16, 0x1000, MemoryArray(0x80000001, 0x10, 1))
                                       .Add(17, 0x1100, MemoryDevice(0x1000, 0x9000), kDeviceStrings)
                                       .EndOfTable();
  const std::vector<std::string> lines = SectionLines(GetMemoryDeviceInfo, table);
  // Twelve device lines and eight array lines; the capacity is therefore at 12 + 6 = 18. The
  // assertion stops the test before a short result is indexed out of range.
  ASSERT_EQ(lines.size(), 20u);
  EXPECT_EQ(lines[2], "Size: 4 Mbytes");
  EXPECT_EQ(lines[18], "Maximum Capacity: -2147483647 Kb");
}

TEST(MemorySectionsTest, ArrayBlockOnlyForADeviceWhoseHandleNamesAnArray) {
  // Handle 0 names no array even when an array has handle 0; 1234h matches
  // nothing. Neither device gets a block; the next device follows directly.
  const SmbiosTableBuilder table = SmbiosTableBuilder(2, 7)
                                       .Add(16, 0x0000, MemoryArray(0x01000000, 0, 2))
                                       .Add(17, 0x1100, MemoryDevice(0x0000, 0x0000), kDeviceStrings)
                                       .Add(17, 0x1101, MemoryDevice(0x1234, 0xFFFF), kDeviceStrings)
                                       .EndOfTable();
  // FFFFh is not treated as "unknown": bit 15 selects kilobytes, and 7FFFh = 32767 divided by 1024
  // is 31 with the remainder dropped.
  EXPECT_EQ(SectionLines(GetMemoryDeviceInfo, table),
            Join({DeviceLines("Size: 0 Mbytes"), DeviceLines("Size: 31 Mbytes")}));
}

TEST(MemorySectionsTest, UnknownMarkersPrintAsRead) {
  // Size 8000h is the kilobyte flag with a count of zero, so it prints as 0 megabytes. Array
  // handle 0 keeps the array block out and leaves exactly twelve lines.
  StructureBytes device = MemoryDevice(0, 0x8000);
  device.Word(0x08, 0xFFFF).Word(0x0A, 0xFFFF).Byte(0x0E, 0x02).Byte(0x12, 0x27).Word(0x15, 0);
  const SmbiosTableBuilder table = SmbiosTableBuilder(3, 0).Add(17, 0x1100, device, kDeviceStrings).EndOfTable();
  const std::vector<std::string> lines = SectionLines(GetMemoryDeviceInfo, table);
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[0], "Total Width: 65535 bits");
  EXPECT_EQ(lines[1], "Data Width: 65535 bits");
  EXPECT_EQ(lines[2], "Size: 0 Mbytes");
  EXPECT_EQ(lines[3], "Form Factor: Unknown");
  EXPECT_EQ(lines[6], "Memory Type: Unknown");
  EXPECT_EQ(lines[7], "Speed: 0 MHz");
}

// A type 20 structure of SMBIOS 2.7 (Length 23h).
StructureBytes MappedAddress(uint32_t start_kb, uint16_t device_handle, uint64_t extended_start) {
  // The ending address, array handle, positions and extended end are the same for every structure
  // made here; the tests vary only the start, the device handle and the extended start.
  StructureBytes mapped(0x23);
  mapped.DWord(0x04, start_kb).DWord(0x08, 0x003FFFFF).Word(0x0C, device_handle).Word(0x0E, 0x1300);
  mapped.Byte(0x10, 0xFF).Byte(0x11, 1).Byte(0x12, 2).QWord(0x13, extended_start).QWord(0x1B, 0x47FFFFFFF);
  return mapped;
}

TEST(MemorySectionsTest, MappedAddressesWithExtendedLinesFollowTheVersionText) {
  struct Case {
    uint8_t major, minor;
    bool extended_lines;
  };
  // "2.10" sorts before "2.7" as text.
  const Case cases[] = {{2, 6, false}, {2, 7, true}, {2, 8, true}, {3, 0, true}, {2, 10, false}};
  for (const Case& c : cases) {
    const SmbiosTableBuilder table = SmbiosTableBuilder(c.major, c.minor)
                                         .Add(20, 0x1400, MappedAddress(0x000A0000, 0x0043, 0))
                                         .Add(20, 0x1401, MappedAddress(0xFFFFFFFF, 0x1101, 0x100000000))
                                         .EndOfTable();
    std::vector<std::string> expected{
        "Starting Address: 000A0000",  "Ending   Address: 003FFFFF",
        "Memory Device Handle: 0043",  "Memory Array Mapped Address Handle: 1300",
        "Partition Row Position: 255", "Interleave Position: 1",
        "Interleaved Data Depth: 2",
    };
    // The version alone decides on these lines, not the starting address: the first structure has
    // an ordinary start and a zero extended start, and still prints "0". Extended addresses have
    // no leading zeros, while the short ones are padded to eight digits.
    if (c.extended_lines) {
      expected.push_back("Extended Starting Address: 0");
      expected.push_back("Extended Ending Address: 47FFFFFFF");
    }
    expected.push_back("");
    // Copied after the closing blank line is added, so each structure ends with one. Seven plain
    // lines come first, which puts the extended start at index 7 when it is present.
    std::vector<std::string> second = expected;
    second[0] = "Starting Address: FFFFFFFF";
    second[2] = "Memory Device Handle: 1101";
    if (c.extended_lines) second[7] = "Extended Starting Address: 100000000";
    expected.insert(expected.end(), second.begin(), second.end());
    EXPECT_EQ(SectionLines(GetMemDeviceMappedInfo, table), expected) << int{c.major} << "." << int{c.minor};
  }
}

TEST(MemorySectionsTest, MappedAddressCutByTheEndOfTheTableStaysInsideTheBuffer) {
  // A 2.7 structure whose extended addresses lie past the end of the table:
  // the fields inside it are read, the extended addresses are absent and
  // have no line (ASan checks that nothing reads beyond).
  const SmbiosTableBuilder table =
      SmbiosTableBuilder(2, 7).AddRaw({20,   0x23, 0x00, 0x14, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0x3F,
                                       0x00, 0x43, 0x00, 0x00, 0x13, 1,    0,    0,    0x34, 0x12});
  // The header claims 23h = 35 bytes but only 21 exist. The interleaved data depth at 12h is the
  // last whole field; the extended start at 13h needs eight bytes and has two. That leaves seven
  // lines and the blank one, although version 2.7 would otherwise print the extended pair.
  const std::vector<std::string> lines = SectionLines(GetMemDeviceMappedInfo, table);
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[2], "Memory Device Handle: 0043");
  EXPECT_EQ(lines[6], "Interleaved Data Depth: 0");
  EXPECT_EQ(lines[7], "");
}

TEST(MemorySectionsTest, FirmwareTextReachesTheReportByteForByte) {
  // "\xE9" is not UTF-8: copied unchanged as firmware text, it would turn into
  // "?" if it went through the code-set conversion.
  const SmbiosTableBuilder table =
      SmbiosTableBuilder(2, 7)
          .Add(17, 0x1100, MemoryDevice(0, 0x0800), {"DIMM_A1", "BANK 0", "Soci\xE9t\xE9", "P\xE9"})
          .EndOfTable();
  const std::vector<std::string> lines = SectionLines(GetMemoryDeviceInfo, table);
  ASSERT_EQ(lines.size(), 12u);
  // The escape \xE9 takes in every hex digit that follows it. Here a "t" or the end of the literal
  // stops it; text beginning with a to f or a digit would need a split literal.
  EXPECT_EQ(lines[8], "Manufacturer: Soci\xE9t\xE9");
  EXPECT_EQ(lines[11], "Part Number: P\xE9");
}

}  // namespace
}  // namespace korvane
