// The BIOS, system, board, enclosure and processor sections on small
// hand-made tables: the edge cases the real tables lack.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fakes/fake_platform.h"
#include "fakes/test_support.h"
#include "report/hardware/field_area.h"
#include "report/hardware/golden_support.h"
#include "report/hardware/hardware_sections.h"
#include "report/hardware/smbios_section_support.h"
#include "report/section_lines.h"

namespace korvane {
namespace {

using testing::Area;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing::SmbiosTableBuilder;

// Takes the table straight from the builder, so no fixture file is involved, and splits the
// rendered text at its CRLFs so that a test can compare line by line.
std::vector<std::string> Lines(testing::SectionWriter writer, const SmbiosTableBuilder& builder) {
  return testing::SplitCrLf(testing::RenderHardwareSection(writer, builder.Table()));
}

// Type 1 with every string and the UUID bytes 00 01 .. 0F.
Area SystemArea() {
  Area area(0x1B);
  // Offsets 04h to 07h get the string numbers 1 to 4; SKU Number and Family follow at 19h and 1Ah
  // with 5 and 6.
  for (uint8_t i = 0; i < 4; ++i) area.Byte(0x04 + i, static_cast<uint8_t>(i + 1));
  // Each UUID byte holds its own index, so a writer that swapped bytes would show at once: the
  // expected text counts up from 00 to 0F in table order.
  for (uint8_t i = 0; i < 16; ++i) area.Byte(0x08 + i, i);
  return area.Byte(0x19, 5).Byte(0x1A, 6);
}
// String numbers start at 1, so the byte 5 at 19h picks "SKU9". The order here must keep to the
// numbers SystemArea writes.
const std::vector<std::string> kSystemStrings = {"Maker", "Model", "1.0", "SN1", "SKU9", "Fam"};

struct VersionCase {
  uint8_t major;
  uint8_t minor;
  bool later_lines;  // SKU Number and Family
};

// "v2_10" for a table of version 2.10.
template <typename Case>
std::string VersionName(const Case& c) {
  // Works for any case type with major and minor. std::to_string turns the uint8_t into a decimal
  // number, where a stream would print it as a character; the underscore stands in for the dot,
  // which gtest does not allow in a name.
  return "v" + std::to_string(c.major) + "_" + std::to_string(c.minor);
}

class SystemInfoVersionTest : public ::testing::TestWithParam<VersionCase> {};

// The structure is the same in each case and long enough for both later fields, so only the
// table's version can make their lines come or go. For 2.10 the texts differ first at '1' against
// '4', which puts it before 2.4, and the two lines are missing.
TEST_P(SystemInfoVersionTest, SkuAndFamilyFromVersionTwoFourByTextOrder) {
  const VersionCase c = GetParam();
  std::vector<std::string> want = {"Manufacter: Maker", "Product Name: Model", "Version: 1.0", "Serial Number: SN1",
                                   "UUID: 000102030405060708090A0B0C0D0E0F"};
  if (c.later_lines) {
    want.push_back("SKU Number: SKU9");
    want.push_back("Family: Fam");
  }
  EXPECT_THAT(
      Lines(&GetSystemInfo, SmbiosTableBuilder(c.major, c.minor).Add(1, 1, SystemArea().Bytes(), kSystemStrings)),
      ElementsAreArray(want));
}

// "2.10" sorts before "2.4": the gates compare version texts, not numbers.
INSTANTIATE_TEST_SUITE_P(Gates, SystemInfoVersionTest,
                         ::testing::Values(VersionCase{2, 3, false}, VersionCase{2, 4, true}, VersionCase{2, 7, true},
                                           VersionCase{2, 10, false}, VersionCase{3, 0, true}),
                         [](const auto& info) { return VersionName(info.param); });

TEST(SystemInfoTest, ShortStructureHasNoUuidAndNoSku) {
  // A version 2.0 structure ends after the serial number; the bytes after it
  // are its strings, not a UUID.
  const auto lines = Lines(&GetSystemInfo, SmbiosTableBuilder(2, 4).Add(1, 1, Area(8).Byte(4, 1).Bytes(), {"M"}));
  // Absent fields keep their labels and lose only their values. The SKU and Family labels appear
  // because the table says 2.4: the version decides whether there is a line, the structure's
  // length whether it has a value.
  EXPECT_THAT(lines, ElementsAre("Manufacter: M", "Product Name: ", "Version: ", "Serial Number: ", "UUID: ",
                                 "SKU Number: ", "Family: "));
}

TEST(SystemInfoTest, TableWithoutSystemOrBiosStructureSaysSo) {
  // The lone base board makes this table readable but useless to the other four sections. The
  // board section needs a table of its own without a type 2 structure, hence the bare builder in
  // the last check.
  const SmbiosTableBuilder empty = SmbiosTableBuilder(2, 7).Add(2, 1, Area(0x0F).Bytes()).EndOfTable();
  EXPECT_THAT(Lines(&GetSystemInfo, empty), ElementsAre("No System Info was found"));
  EXPECT_THAT(Lines(&GetBIOSInfo, empty), ElementsAre("No BIOS Info was found"));
  EXPECT_THAT(Lines(&GetEnclosureInfo, empty), ElementsAre("No Enclosure Info was found"));
  EXPECT_THAT(Lines(&GetProcessorInfo, empty), ElementsAre("No Processor Info was found"));
  EXPECT_THAT(Lines(&GetBaseBoardInfo, SmbiosTableBuilder(2, 7)), ElementsAre("No Base Board Info was found"));
}

TEST(BaseBoardInfoTest, TwoBoardsFollowEachOtherWithTheirTypes) {
  // The flags byte 09h prints as eight binary digits, 00001001, and the chassis handle 0300h as
  // four hexadecimal ones. Bytes 4 and 5 pick the strings "Board Co" and "B-1"; the string numbers
  // left unset give empty values.
  const Area first =
      Area(0x0F).Byte(4, 1).Byte(5, 2).Byte(0x09, 0x09).Word(0x0B, 0x0300).Byte(0x0D, 0x01).Byte(0x0E, 2);
  const Area second = Area(0x0F).Byte(0x0A, 1).Byte(0x0D, 0x0D);
  const auto lines = Lines(
      &GetBaseBoardInfo,
      SmbiosTableBuilder(2, 7).Add(2, 1, first.Bytes(), {"Board Co", "B-1"}).Add(2, 2, second.Bytes(), {"Slot 2"}));
  // Ten lines for each board. This has to be an ASSERT, since the checks below index into the
  // vector and would read past its end if a board were missing.
  ASSERT_EQ(lines.size(), 20u);
  EXPECT_THAT(std::vector<std::string>(lines.begin(), lines.begin() + 10),
              ElementsAre("Base Board Manufacter: Board Co", "Base Board Product: B-1", "Base Board Version: ",
                          "Base Board Serial Number: ", "Base Board Asset Tag: ", "Base Board Feature Flags: 00001001",
                          "Base Board Location in Chassis: ", "Base Board Chassis Handle: 0300",
                          "Base Board Board Type: 01 Unknown", "Base Board Number of Contained Object Handles: 2"));
  EXPECT_EQ(lines[10], "Base Board Manufacter: ");
  EXPECT_EQ(lines[16], "Base Board Location in Chassis: Slot 2");
  EXPECT_EQ(lines[18], "Base Board Board Type: 0D Interconnect Board");
}

TEST(EnclosureInfoTest, LockBitIsNotPartOfTheType) {
  // Bit 7 of the type byte is the lock: 8Ah is 80h + 0Ah, and 0Ah alone is Notebook. The boot-up
  // state at 09h comes before the power supply state at 0Ah in the structure, but the report
  // prints them the other way round.
  const Area locked = Area(0x0D).Byte(4, 1).Byte(5, 0x8A).Byte(0x09, 0x03).Byte(0x0A, 0x02);
  const Area odd = Area(0x0D).Byte(5, 0x1E).Byte(0x09, 0x06).Byte(0x0A, 0x05);
  const auto lines =
      Lines(&GetEnclosureInfo, SmbiosTableBuilder(2, 7).Add(3, 1, locked.Bytes(), {"Case Co"}).Add(3, 2, odd.Bytes()));
  EXPECT_THAT(lines, ElementsAre("Manufacter: Case Co", "Version: ", "Serial Number: ", "Asset Tag Number: ",
                                 "Type: Notebook", "Power Supply State: Unknown", "BootUp State: Safe",
                                 "Manufacter: ", "Version: ", "Serial Number: ", "Asset Tag Number: ", "Type: Tablet",
                                 "Power Supply State: Critical", "BootUp State: Non-recoverable"));
}

// The ROM size byte counts 64 KB blocks less one: 0Fh gives (15 + 1) * 64 = 1024 k. The four
// release bytes are parameters because FFh in one of them means that the release is not given.
Area BiosArea(uint8_t major, uint8_t minor, uint8_t ec_major, uint8_t ec_minor) {
  return Area(0x18)
      .Byte(5, 1)
      .Word(6, 0xE000)
      .Byte(9, 0x0F)
      .Byte(0x14, major)
      .Byte(0x15, minor)
      .Byte(0x16, ec_major)
      .Byte(0x17, ec_minor);
}

TEST(BIOSInfoTest, ReleaseLinesOnlyForGivenBytes) {
  EXPECT_THAT(Lines(&GetBIOSInfo, SmbiosTableBuilder(2, 7).Add(0, 0, BiosArea(0xFF, 0xFF, 0xFF, 0xFF).Bytes(), {"V1"})),
              ElementsAre("Version: V1", "Start Segment: E000", "Bios Rom Size: 1024 k"));
  // Each release byte is judged by itself: FFh drops its line, while 0 is a real release number
  // and keeps it. The lines appear in a 2.3 table too, as the structure is long enough to hold the
  // bytes.
  EXPECT_THAT(Lines(&GetBIOSInfo, SmbiosTableBuilder(2, 3).Add(0, 0, BiosArea(4, 0xFF, 0xFF, 0).Bytes(), {"V1"})),
              ElementsAre("Version: V1", "Start Segment: E000", "Bios Rom Size: 1024 k", "System BIOS Major Release: 4",
                          "Embedded Controller Firmware Minor Release: 0"));
}

TEST(BIOSInfoTest, ShortStructureHasNoReleaseBytes) {
  // A version 2.3 structure ends at 12h: what follows are its strings, whose
  // bytes are no release numbers.
  const Area area = Area(0x12).Byte(5, 1).Word(6, 0xF000).Byte(9, 0x07);
  // Read past the structure's end, offset 14h would fall on the 'C' of the string and give a major
  // release of 67. The ROM size is (7 + 1) * 64 = 512 k.
  EXPECT_THAT(Lines(&GetBIOSInfo, SmbiosTableBuilder(2, 3).Add(0, 0, area.Bytes(), {"ABCDEFGH"})),
              ElementsAre("Version: ABCDEFGH", "Start Segment: F000", "Bios Rom Size: 512 k"));
}

TEST(BIOSInfoTest, OemStringsAreNumberedPerStructure) {
  // The single byte of a type 11 structure is its count of strings, and the count rules over the
  // strings themselves: 0 hides "unlisted", and 2 with just "D" present gives an empty second
  // line. The heading comes once for all three structures, but the numbering starts again at 1.
  const auto lines = Lines(&GetBIOSInfo, SmbiosTableBuilder(2, 7)
                                             .Add(0, 0, BiosArea(0xFF, 0xFF, 0xFF, 0xFF).Bytes(), {"V1"})
                                             .Add(11, 1, {3}, {"A", "B", "C"})
                                             .Add(11, 2, {0}, {"unlisted"})
                                             .Add(11, 3, {2}, {"D"}));
  // Skips the three BIOS lines, since the releases are all FFh and print nothing.
  EXPECT_THAT(std::vector<std::string>(lines.begin() + 3, lines.end()),
              ElementsAre("", "BIOS OEM Info", "-------------", "OEM info line 1: A", "OEM info line 2: B",
                          "OEM info line 3: C", "OEM info line 1: D", "OEM info line 2: "));
}

// The OEM block does not depend on a type 0 structure: it follows the message that none was found.
TEST(BIOSInfoTest, OemStringsWithoutBiosStructure) {
  EXPECT_THAT(Lines(&GetBIOSInfo, SmbiosTableBuilder(2, 7).Add(11, 1, {1}, {"only"})),
              ElementsAre("No BIOS Info was found", "", "BIOS OEM Info", "-------------", "OEM info line 1: only"));
}

// A processor with speeds 100/4000/2400 MHz, the given cache handles and all
// fields up to 2Ah.
Area ProcessorArea(uint16_t l1, uint16_t l2, uint16_t l3) {
  // Bytes 20h to 22h are the string numbers of serial number, asset tag and part number, 25h is
  // the thread count and 26h the characteristics word. The upgrade code 2Ah at 19h reads as Socket
  // FM2; that it equals the structure's length is chance.
  return Area(0x2A)
      .Word(0x12, 100)
      .Word(0x14, 4000)
      .Word(0x16, 2400)
      .Byte(0x19, 0x2A)
      .Word(0x1A, l1)
      .Word(0x1C, l2)
      .Word(0x1E, l3)
      .Byte(0x20, 1)
      .Byte(0x21, 2)
      .Byte(0x22, 3)
      .Byte(0x25, 8)
      .Word(0x26, 0x00FC);
}
// In the order of the string numbers 1 to 3 that ProcessorArea stores.
const std::vector<std::string> kProcessorStrings = {"SN", "AT", "PN"};

struct ProcessorGateCase {
  uint8_t major;
  uint8_t minor;
  bool part_lines;    // Serial Number, Asset Tag, Part Number
  bool thread_lines;  // Threads Count, Processor Characteristics
};

class ProcessorInfoVersionTest : public ::testing::TestWithParam<ProcessorGateCase> {};

// All three cache handles are 0, which names no cache, so no cache block disturbs the comparison.
// As with the system section, version 2.10 sorts before 2.3 as text and gets neither group of
// lines.
TEST_P(ProcessorInfoVersionTest, PartLinesFromTwoThreeThreadsFromTwoFive) {
  const ProcessorGateCase c = GetParam();
  const auto lines =
      Lines(&GetProcessorInfo,
            SmbiosTableBuilder(c.major, c.minor).Add(4, 4, ProcessorArea(0, 0, 0).Bytes(), kProcessorStrings));
  std::vector<std::string> want = {"External Clock: 100  Mhz", "Maximum processor speed: 4000  Mhz",
                                   "Current processor speed: 2400  Mhz", "Processor Upgrade: Socket FM2"};
  // The two groups are appended in the order the report prints them, part lines first.
  if (c.part_lines) want.insert(want.end(), {"Serial Number: SN", "Asset Tag: AT", "Part Number: PN"});
  if (c.thread_lines) want.insert(want.end(), {"Threads Count: 8", "Processor Characteristics: 00FC"});
  EXPECT_THAT(lines, ElementsAreArray(want));
}

INSTANTIATE_TEST_SUITE_P(Gates, ProcessorInfoVersionTest,
                         ::testing::Values(ProcessorGateCase{2, 2, false, false}, ProcessorGateCase{2, 3, true, false},
                                           ProcessorGateCase{2, 4, true, false}, ProcessorGateCase{2, 5, true, true},
                                           ProcessorGateCase{2, 6, true, true}, ProcessorGateCase{2, 7, true, true},
                                           ProcessorGateCase{3, 0, true, true}, ProcessorGateCase{2, 10, false, false}),
                         [](const auto& info) { return VersionName(info.param); });

// A unified 16-way cache of 512 KB (maximum 16384 KB) with single-bit ECC.
Area CacheArea() {
  // Bit 15 of a size word chooses the unit. The maximum 8100h has it set, so 100h = 256 units of
  // 64 KB make 16384 KB; the installed 0200h has it clear and is 512 units of 1 KB. The supported
  // SRAM word 0060h sets bits 5 and 6, synchronous and asynchronous, and the current one sets
  // none, hence the empty brackets.
  return Area(0x13)
      .Byte(4, 1)
      .Word(0x05, 0x0181)
      .Word(0x07, 0x8100)
      .Word(0x09, 0x0200)
      .Word(0x0B, 0x0060)
      .Word(0x0D, 0x0000)
      .Byte(0x10, 0x05)
      .Byte(0x11, 0x05)
      .Byte(0x12, 0x08);
}

// What CacheArea gives with "L3-Cache" as its first string; a change to either needs the same
// change here.
const std::vector<std::string> kCacheLines = {
    "Socket Designation: L3-Cache",
    "Cache Configuration: 0181",
    "Maximum Cache Size: 16384 Kb",
    "Installed Cache Size: 512 Kb",
    "Supported SRAM Type: [SRSynchronous,SRAsynchronous]",
    "Current SRAM Type: []",
    "Error Correction Type: Single bit ECC",
    "System Cache Type: Unified",
    "Associativity: 16-way Set-Associative",
};

// A blank line, the title and an underline as long as the title (20 dashes for "L1 Cache Handle
// Info") stand before the cache's own lines.
std::vector<std::string> SubSection(const std::string& title) {
  std::vector<std::string> lines = {"", title, std::string(title.size(), '-')};
  lines.insert(lines.end(), kCacheLines.begin(), kCacheLines.end());
  return lines;
}

TEST(ProcessorInfoTest, SharedL3AndUnmatchedHandle) {
  // Processor 1: L1 names the cache, L2 names nothing in the table, L3 the
  // cache again. Processor 2: only the shared L3.
  const auto lines = Lines(&GetProcessorInfo, SmbiosTableBuilder(2, 2)
                                                  .Add(7, 0x0700, CacheArea().Bytes(), {"L3-Cache"})
                                                  .Add(4, 0x0400, ProcessorArea(0x0700, 0x0799, 0x0700).Bytes())
                                                  .Add(4, 0x0401, ProcessorArea(0, 0xFFFF, 0x0700).Bytes()));
  std::vector<std::string> want = {"External Clock: 100  Mhz", "Maximum processor speed: 4000  Mhz",
                                   "Current processor speed: 2400  Mhz", "Processor Upgrade: Socket FM2"};
  // Copied before the cache blocks are appended, because the second processor repeats these four
  // lines. A separate vector is needed as well: inserting a range of want into want itself is not
  // allowed.
  const std::vector<std::string> head = want;
  // The L2 handle 0799h finds no structure and leaves no heading either, so the L3 block comes
  // right after L1. For the second processor the handles 0 and FFFFh are skipped in the same way.
  for (const auto& line : SubSection("L1 Cache Handle Info")) want.push_back(line);
  for (const auto& line : SubSection("L3 Cache Handle Info")) want.push_back(line);
  want.insert(want.end(), head.begin(), head.end());
  for (const auto& line : SubSection("L3 Cache Handle Info")) want.push_back(line);
  EXPECT_THAT(lines, ElementsAreArray(want));
}

// The string bytes 'A' and 'B' are 41h and 42h, which a little-endian read at 1Ah would turn into
// handle 4241h. The cache carries just that handle, so a read past the structure would print a
// cache block.
TEST(ProcessorInfoTest, ShortStructureHasNoCacheHandles) {
  // A version 2.0 structure ends at 1Ah; the cache that the following bytes
  // would name is not its L1 cache.
  const auto lines = Lines(&GetProcessorInfo, SmbiosTableBuilder(2, 0)
                                                  .Add(7, 0x4241, CacheArea().Bytes(), {"L3-Cache"})
                                                  .Add(4, 0x0400, Area(0x1A).Word(0x12, 66).Bytes(), {"AB"}));
  EXPECT_THAT(lines, ElementsAre("External Clock: 66  Mhz", "Maximum processor speed: 0  Mhz",
                                 "Current processor speed: 0  Mhz", "Processor Upgrade: Unknown"));
}

TEST(SystemProcessorSectionsTest, UnreadableTableSaysWhyAfterTheReport) {
  const testing::SectionWriter writers[] = {&GetSystemInfo, &GetBaseBoardInfo, &GetEnclosureInfo, &GetBIOSInfo,
                                            &GetProcessorInfo};
  for (const testing::SectionWriter writer : writers) {
    // Everything is made anew for each writer, so a single remark in the notifier proves that this
    // one section gave it, and gave it once.
    testing::ScopedReportEnvironment env;
    testing::FakePlatform fake;
    fake.smbios->table.unavailable = SmbiosTableUnavailable::kNoPermission;
    testing::RecordingNotifier notifier;
    const std::vector<std::string> lines = testing::SectionLines(writer, fake.platform, notifier);
    EXPECT_THAT(notifier.remarks, ElementsAre(SmbiosEmptyRemark(SmbiosTableUnavailable::kNoPermission, "")));
    EXPECT_THAT(lines, ElementsAre(::testing::EndsWith("was found")));
  }
}

}  // namespace
}  // namespace korvane
