// The structure walk, the index queries, strings and the record lists on
// small hand-made tables.

#include <gtest/gtest.h>

#include <stdexcept>

#include "smbios/smbios_reader.h"
#include "smbios/smbios_table_builder.h"

namespace korvane {
namespace {

using testing::Structure;
using testing::Table;
using T = TSMBiosTablesTypes;

// The byte offsets at which the indexed structures start, in walk order, so that a test can check
// the whole walk with one comparison.
std::vector<int32_t> Offsets(const TSmbiosReader& reader) {
  std::vector<int32_t> offsets;
  for (const TSMBiosTableEntry& entry : reader.SMBiosTablesList()) offsets.push_back(entry.Index);
  return offsets;
}

TEST(SmbiosWalkTest, StopsOnTheEndOfTableStructureWhichIsTheLastEntry) {
  const TSmbiosReader reader(
      Table({Structure(0, 0x10, {1, 2}, {"Vendor"}), Structure(127, 0xFEFF), Structure(2, 0x20)}));
  // The first structure takes 14 bytes: 4 of header, 2 of fields, 7 for "Vendor" with its NUL and
  // 1 closing NUL.
  ASSERT_EQ(Offsets(reader), (std::vector<int32_t>{0, 14}));
  EXPECT_EQ(reader.SMBiosTablesList()[1].Header.TableType, 127);
  EXPECT_EQ(reader.SMBiosTablesList()[1].Header.Handle, 0xFEFF);
  // The end-of-table structure is in the entry list but does not count as an entry of its type.
  EXPECT_EQ(reader.GetSMBiosTableEntries(T::EndofTable), 0);
  EXPECT_FALSE(reader.HasBaseBoardInfo());
  // The search does not stop at type 127.
  EXPECT_EQ(reader.SearchSMBiosTable(T::EndofTable), 14);
  // 20 is 14 plus the 6 bytes of the bare type 127 structure. The search finds this board although
  // the walk never indexed it, hence the false HasBaseBoardInfo() above.
  EXPECT_EQ(reader.SearchSMBiosTable(T::BaseBoardInformation), 20);
  EXPECT_EQ(reader.SearchSMBiosTable(T::CacheInformation), -1);
}

TEST(SmbiosWalkTest, WithoutEndOfTableTheLastStructureIsIndexed) {
  const TSmbiosReader reader(Table({Structure(1, 1), Structure(2, 2, {0, 0, 0}, {"A", "B"})}));
  EXPECT_EQ(Offsets(reader), (std::vector<int32_t>{0, 6}));
  EXPECT_TRUE(reader.HasBaseBoardInfo());
}

TEST(SmbiosWalkTest, MalformedTablesStayInsideTheBuffer) {
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    std::vector<int32_t> offsets;
  } cases[] = {
      {"empty", {}, {}},
      {"shorter than a header", {0, 4, 0}, {}},
      // A Length below 4: the string scan starts inside the header, and the
      // walk still moves on by at least two bytes each time.
      {"header length 0", {7, 0, 0, 0, 0, 0, 2, 4, 1, 0, 0, 0}, {0, 3, 5}},
      {"header length 2", {7, 2, 0, 0, 0, 0, 3, 4, 0, 0, 0, 0}, {0, 4, 6}},
      {"formatted area runs past the end", {4, 0x30, 1, 0, 9, 9}, {0}},
      {"string-set without terminator", {1, 4, 1, 0, 'a', 'b', 0, 'c'}, {0}},
      {"single NUL at the very end", {1, 4, 1, 0, 'a', 0}, {0}},
      {"header ends exactly at the end", {1, 4, 1, 0}, {0}},
      {"next header cut short", {1, 4, 1, 0, 0, 0, 2, 4}, {0}},
  };
  // The "header length 0" case traced: the scan from offset 0 meets its two NULs at 1 and 2, so
  // the next header is at 3. There the NULs at 3 and 4 lead to 5, whose Length is 2; the scan from
  // 7 finds NULs at 9 and 10, and the single byte left at 11 is too short for a header.
  for (const auto& c : cases) {
    TRawSMBIOSData raw;
    // Only the bytes are set, not Length, so the expected offsets depend on the size of the
    // vector.
    raw.SMBIOSTableData = c.bytes;
    const TSmbiosReader reader(std::move(raw));
    EXPECT_EQ(Offsets(reader), c.offsets) << c.name;
    for (const TSMBiosTableEntry& entry : reader.SMBiosTablesList()) {
      // No case has nine strings, so the lookup has to give up at the end of the set or of the
      // buffer. The start may itself lie outside: a Length of 0x30 puts it at 48 in a buffer of 6
      // bytes.
      EXPECT_EQ(reader.GetSMBiosString(entry.Index + entry.Header.Length, 9), "") << c.name;
    }
  }
}

TEST(SmbiosWalkTest, NextIndexVisitsEachStructureOfATypeInTableOrder) {
  const TSmbiosReader reader(Table({Structure(2, 1), Structure(1, 2), Structure(2, 3), Structure(127, 4)}));
  // -1 starts before the first structure, and passing back the previous result continues behind
  // it. Four bare structures of 6 bytes lie at 0, 6, 12 and 18, so the two boards are at 0 and 12.
  const int32_t first = reader.GetSMBiosTableNextIndex(T::BaseBoardInformation, -1);
  EXPECT_EQ(first, 0);
  const int32_t second = reader.GetSMBiosTableNextIndex(T::BaseBoardInformation, first);
  EXPECT_EQ(second, 12);
  EXPECT_EQ(reader.GetSMBiosTableNextIndex(T::BaseBoardInformation, second), -1);
  EXPECT_EQ(reader.GetSMBiosTableEntries(T::BaseBoardInformation), 2);
  // The first structure is not of type 0: it still gets its record, and the
  // BIOS record exists without a structure.
  ASSERT_EQ(reader.BaseBoardInfo().size(), 2u);
  EXPECT_EQ(reader.BaseBoardInfo()[0].Handle(), 1);
  EXPECT_EQ(reader.BaseBoardInfo()[1].Handle(), 3);
  EXPECT_FALSE(reader.BiosInfo().Present());
  EXPECT_EQ(reader.BiosInfo().Type(), 0);
  EXPECT_EQ(reader.BiosInfo().FieldString(4), "");
  EXPECT_TRUE(reader.SysInfo().Present());
}

TEST(SmbiosWalkTest, StringsCountInsideOneStringSet) {
  // The second structure is there to be run into: asking the first one for string 4 or 5 must give
  // nothing, not "Next".
  const TSmbiosReader reader(Table({Structure(1, 1, {1, 3}, {"One", "Two", "Three"}), Structure(2, 2, {}, {"Next"})}));
  const TSystemInformation& system = reader.SysInfo();
  const struct {
    int number;
    std::string_view text;
  } cases[] = {{-1, ""}, {0, ""}, {1, "One"}, {3, "Three"}, {4, ""}, {5, ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(system.String(c.number), c.text) << c.number;
    EXPECT_EQ(GetStructureString(system.RAWSystemInformation(), c.number), c.text) << c.number;
    // This call takes the offset of the string-set, not of the structure: 4 bytes of header and 2
    // of fields make 6.
    EXPECT_EQ(reader.GetSMBiosString(6, c.number), c.text) << c.number;
  }
  // The byte at offset 5 is the second field. It holds the string number 3, which is then looked
  // up.
  EXPECT_EQ(system.FieldString(5), "Three");
  EXPECT_EQ(reader.GetSMBiosString(-3, 1), "");
  EXPECT_EQ(reader.GetSMBiosString(100000, 1), "");
}

TEST(SmbiosWalkTest, ProcessorsLinkTheirCachesByHandle) {
  // Cache handles at 1Ah, 1Ch, 1Eh: L1 matches, L2 matches nothing, L3 is 0.
  std::vector<uint8_t> processor(0x20 - 4, 0);
  processor[0x1A - 4] = 0x71;
  processor[0x1C - 4] = 0x99;
  const TSmbiosReader reader(
      Table({Structure(4, 0x40, processor), Structure(7, 0x70), Structure(7, 0x71), Structure(7, 0x71)}));
  ASSERT_EQ(reader.ProcessorInfo().size(), 1u);
  const TProcessorInformation& cpu = reader.ProcessorInfo()[0];
  ASSERT_NE(cpu.L1Chache, nullptr);
  // Compares addresses, not contents: the link has to point at the element in the reader's own
  // cache list.
  EXPECT_EQ(cpu.L1Chache, &reader.CacheInfo()[1]);  // the first match
  EXPECT_EQ(cpu.L2Chache, nullptr);
  EXPECT_EQ(cpu.L3Chache, nullptr);
}

TEST(SmbiosWalkTest, MemoryDevicesLinkTheirArrayByHandle) {
  // The array handle is the word at offset 4, low byte first: 00 10 is 0x1000, and 05 10 is
  // 0x1005, which no array has. The array comes after the first device, so links cannot be made
  // while reading the table once from front to back.
  const TSmbiosReader reader(Table({Structure(17, 0x1100, {0x00, 0x10}), Structure(17, 0x1101, {0x00, 0x00}),
                                    Structure(16, 0x1000), Structure(17, 0x1102, {0x05, 0x10})}));
  ASSERT_EQ(reader.MemoryDeviceInfo().size(), 3u);
  EXPECT_EQ(reader.MemoryDeviceInfo()[0].PhysicalMemoryArray, &reader.PhysicalMemoryArrayInfo()[0]);
  EXPECT_EQ(reader.MemoryDeviceInfo()[1].PhysicalMemoryArray, nullptr);
  EXPECT_EQ(reader.MemoryDeviceInfo()[2].PhysicalMemoryArray, nullptr);
}

TEST(SmbiosWalkTest, EmptyTableGivesEmptyListsAndVersionZero) {
  const TSmbiosReader reader(TRawSMBIOSData{});
  EXPECT_TRUE(reader.SMBiosTablesList().empty());
  EXPECT_FALSE(reader.HasProcessorInfo());
  EXPECT_FALSE(reader.BiosInfo().Present());
  EXPECT_FALSE(reader.SysInfo().Present());
  EXPECT_EQ(reader.SmbiosVersion(), "0.0");
  EXPECT_EQ(reader.SearchSMBiosTable(T::BIOSInformation), -1);
}

TEST(SmbiosWalkTest, VersionPrintsMajorPointMinor) {
  // The minor version is printed as a whole decimal number: 10 gives "2.10", not "2.1".
  EXPECT_EQ(TSmbiosReader(Table({}, 2, 10)).SmbiosVersion(), "2.10");
  EXPECT_EQ(TSmbiosReader(Table({}, 3, 0)).SmbiosVersion(), "3.0");
}

TEST(SmbiosWalkTest, RecordsAndLinksSurviveAMove) {
  std::vector<uint8_t> processor(0x20 - 4, 0);
  processor[0x1A - 4] = 0x70;
  TSmbiosReader first(Table({Structure(7, 0x70), Structure(4, 0x40, processor, {"CPU"})}));
  // first must not be used after this line; the checks below read only the new reader.
  const TSmbiosReader moved(std::move(first));
  ASSERT_EQ(moved.ProcessorInfo().size(), 1u);
  // The link has to point into the list of the new reader. One that still led to storage owned by
  // the old reader would fail here or dangle.
  EXPECT_EQ(moved.ProcessorInfo()[0].L1Chache, &moved.CacheInfo()[0]);
  EXPECT_EQ(moved.ProcessorInfo()[0].String(1), "CPU");
}

TEST(SmbiosReaderTest, TheRemoteConstructorSaysThereIsNoSuchSourceOnThisSystem) {
#ifdef _WIN32
  const std::string says = "no remote SMBIOS source on Windows";
#else
  const std::string says = "no remote SMBIOS source on Linux";
#endif
  try {
    TSmbiosReader reader("server7", "admin", "secret");
    // Reached only when the constructor returns normally, which would otherwise let the test pass
    // without a check.
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    const std::string text = e.what();
    EXPECT_NE(text.find("server7"), std::string::npos) << text;
    EXPECT_NE(text.find(says), std::string::npos) << text;
    // The error names the host but must not repeat the password, as such texts may end up in logs.
    EXPECT_EQ(text.find("secret"), std::string::npos) << text;
  }
}

// The names are indexed directly by the type byte. The numbers picked lie at the edges: 46 is the
// last named type before the gap, 47 and 125 bound the gap, and 255 is the highest value a byte
// can hold.
TEST(SmbiosTypeNamesTest, NamesEveryTypeNumber) {
  EXPECT_EQ(SMBiosTableTypeNames[0], "BIOS Information");
  EXPECT_EQ(SMBiosTableTypeNames[31], "Boot Integrity Services (BIS) Entry Point");
  EXPECT_EQ(SMBiosTableTypeNames[42], "Management Controller Host Interface");
  EXPECT_EQ(SMBiosTableTypeNames[43], "TPM Device");
  EXPECT_EQ(SMBiosTableTypeNames[46], "String Property");
  EXPECT_EQ(SMBiosTableTypeNames[47], "Not Supported");
  EXPECT_EQ(SMBiosTableTypeNames[125], "Not Supported");
  EXPECT_EQ(SMBiosTableTypeNames[126], "Inactive");
  EXPECT_EQ(SMBiosTableTypeNames[127], "End of Table");
  EXPECT_EQ(SMBiosTableTypeNames[255], "Not Supported");
}

}  // namespace
}  // namespace korvane
