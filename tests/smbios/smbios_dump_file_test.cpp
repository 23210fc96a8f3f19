// Dump files and the search for an SMBIOS entry point.

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "fakes/test_support.h"
#include "smbios/smbios_reader.h"
#include "smbios/smbios_table_builder.h"

namespace korvane {
namespace {

using testing::EntryPoint;
using testing::ReadFile;
using testing::SmbiosFixture;
using testing::TempDir;
using testing::WriteFile;

// A dump starts with eight bytes: calling method, major and minor version, DMI revision and a
// four-byte table length. Cutting them off leaves the bare table, ready to be placed behind an
// entry point.
std::string TableBytes(const std::string& fixture) { return ReadFile(SmbiosFixture(fixture)).substr(8); }

// Expects `call` to throw an error whose text is exactly `message`.
template <typename Call>
void ExpectError(Call call, const std::string& message) {
  try {
    call();
    // ADD_FAILURE records the failure without throwing, so the catch below doesn't see it. An
    // exception of another type is not caught here and fails the test in GoogleTest itself.
    ADD_FAILURE() << "no error; expected: " << message;
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), message);
  }
}

TEST(SmbiosDumpFileTest, ShortDumpFailsNamingTheFileAndLeavesAnEmptyTable) {
  TempDir dir;
  const std::string dump = ReadFile(SmbiosFixture("asus-ux305la.smbios"));
  // Each case promises more bytes than it has. The last one declares a length of FFFFFFFFh with
  // three bytes behind it, so the length must be checked against the file before it is relied on.
  // Its header is built with an explicit size of 8 because the literal begins with a zero byte.
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"table one byte short", dump.substr(0, dump.size() - 1)},
      {"header only", dump.substr(0, 8)},
      {"inside the header", dump.substr(0, 5)},
      {"empty file", ""},
      {"length near 4 GiB", std::string("\0\2\7\0\xFF\xFF\xFF\xFF", 8) + "abc"},
  };
  for (const auto& c : cases) {
    const std::string path = dir.File("short.smbios");
    WriteFile(path, c.bytes);
    // The reader starts with a good table, so the empty results below prove that the failed load
    // dropped the old data. With an empty reader they would hold anyway.
    TSmbiosReader reader(SmbiosFixture("asus-ux305la.smbios"));
    try {
      reader.LoadFromFile(path);
      ADD_FAILURE() << c.name << ": no error";
    } catch (const std::runtime_error& e) {
      // Only the path is looked for, so the rest of the message may change freely.
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << c.name << ": " << e.what();
    }
    EXPECT_TRUE(reader.SMBiosTablesList().empty()) << c.name;
    EXPECT_EQ(reader.RawSMBIOSData().Length, 0u) << c.name;
    EXPECT_FALSE(reader.HasProcessorInfo()) << c.name;
    EXPECT_FALSE(reader.BiosInfo().Present()) << c.name;
    // The version goes back to zero together with the table, so a failed load leaves no trace of
    // the earlier dump.
    EXPECT_EQ(reader.SmbiosVersion(), "0.0") << c.name;
  }
}

TEST(SmbiosDumpFileTest, MissingFileFailsNamingIt) {
  TempDir dir;
  const std::string path = dir.File("absent.smbios");
  try {
    // The constructor that takes a path loads the file at once, so the error comes from here and
    // no reader exists afterwards.
    TSmbiosReader reader(path);
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
  }
}

TEST(SmbiosDumpFileTest, ZeroLengthDumpGivesAnEmptyReaderWithItsVersion) {
  TempDir dir;
  const std::string path = dir.File("empty.smbios");
  // Method 0, version 3.2, revision 1 and length 0. The file is as long as the "header only" case
  // above, but this header promises no table, so it is valid.
  WriteFile(path, std::string("\0\3\2\1\0\0\0\0", 8));
  const TSmbiosReader reader(path);
  EXPECT_TRUE(reader.SMBiosTablesList().empty());
  EXPECT_EQ(reader.SmbiosVersion(), "3.2");
  EXPECT_EQ(reader.RawSMBIOSData().DmiRevision, 1);
}

TEST(SmbiosDumpFileTest, LoadFromFileReplacesTheTable) {
  TSmbiosReader reader(SmbiosFixture("vm-vmware-2017-big.smbios"));
  // The first dump has to hold many processors, or the single one found after the second load
  // would not show that the old list was replaced. ASSERT stops the test if that premise fails.
  ASSERT_EQ(reader.ProcessorInfo().size(), 128u);
  reader.LoadFromFile(SmbiosFixture("microsoft-surface-laptop-3.smbios"));
  EXPECT_EQ(reader.ProcessorInfo().size(), 1u);
  EXPECT_EQ(reader.SMBiosTablesList().size(), 20u);
  EXPECT_EQ(reader.SmbiosVersion(), "3.2");
}

TEST(SmbiosFindTableTest, FindsAnEntryPointOnA16ByteBoundaryWithTheTableBehindIt) {
  TempDir dir;
  const std::string table = TableBytes("lenovo-thinkpad-t430.smbios");
  const std::string path = dir.File("image.bin");
  // The filler moves the entry point to offset 16, so it is found only if the search goes past the
  // start of the file.
  WriteFile(path, std::string(16, '\xEE') + EntryPoint(static_cast<uint16_t>(table.size()), 2, 7) + table);
  TRawSMBIOSData before;
  // A value unlike the default, to see whether the search overwrites it. An entry point has no
  // such field.
  before.Used20CallingMethod = 5;
  TSmbiosReader reader(std::move(before));
  reader.FindAndLoadFromFile(path);
  EXPECT_EQ(std::string(reader.RawSMBIOSData().SMBIOSTableData.begin(), reader.RawSMBIOSData().SMBIOSTableData.end()),
            table);  // read from offset 16 + 31 = 47
  EXPECT_EQ(reader.SmbiosVersion(), "2.7");
  EXPECT_EQ(reader.RawSMBIOSData().DmiRevision, 0x21);
  EXPECT_EQ(reader.RawSMBIOSData().Used20CallingMethod, 5);  // left as it was
  EXPECT_EQ(reader.SMBiosTablesList().size(), 69u);
}

TEST(SmbiosFindTableTest, ATableCutByTheEndOfTheFileKeepsWhatIsThere) {
  TempDir dir;
  const std::string path = dir.File("cut.bin");
  // The entry point announces 5000 bytes but only 1071 follow. Unlike LoadFromFile, which throws
  // on a short table, the search accepts it and sets Length to what was read.
  WriteFile(path, EntryPoint(5000) + TableBytes("microsoft-surface-laptop-3.smbios"));
  TSmbiosReader reader(TRawSMBIOSData{});
  reader.FindAndLoadFromFile(path);
  EXPECT_EQ(reader.RawSMBIOSData().Length, 1071u);
  EXPECT_EQ(reader.SMBiosTablesList().size(), 20u);
}

TEST(SmbiosFindTableTest, WithoutAValidEntryPointTheMessageNamesTheFile) {
  TempDir dir;
  const std::string table = TableBytes("microsoft-surface-laptop-3.smbios");
  const uint16_t length = static_cast<uint16_t>(table.size());
  // An anchor alone is not enough: the first case has "_SM_" but only zeros where the second
  // anchor belongs. The second case has a whole entry point with no table bytes behind it, and
  // that counts as not found too.
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"no intermediate anchor", std::string("_SM_") + std::string(60, '\0')},
      {"entry point at the very end", std::string(16, '\0') + EntryPoint(length)},
      {"nothing", std::string(100, 'x')},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    const std::string path = dir.File("image.bin");
    WriteFile(path, c.bytes);
    TSmbiosReader reader(SmbiosFixture("asus-ux305la.smbios"));
    ExpectError([&] { reader.FindAndLoadFromFile(path); }, "SMBIOS information not found in file " + path);
    // As with a failed LoadFromFile, the table loaded before the search is gone.
    EXPECT_TRUE(reader.SMBiosTablesList().empty()) << c.name;
    EXPECT_EQ(reader.RawSMBIOSData().Length, 0u) << c.name;
  }
}

// After an anchor that turns out not to be an entry point the search goes on
// at the next 16-byte step, so an entry point right behind it is found.
TEST(SmbiosFindTableTest, ARejectedAnchorKeepsTheSearchOnTheGrid) {
  TempDir dir;
  const std::string table = TableBytes("microsoft-surface-laptop-3.smbios");
  const uint16_t length = static_cast<uint16_t>(table.size());
  // The lengths keep the real entry point on the 16-byte grid: 31 + 1 = 32, 4 + 12 = 16 and 4 + 44
  // = 48. A search that skipped the whole size of a rejected entry point would go on from 31 and
  // miss the one at 32.
  const struct {
    const char* name;
    std::string before;
  } cases[] = {
      {"bad checksum at 0, entry point at 32", EntryPoint(length, 2, 7, true) + std::string(1, '\0')},
      {"no intermediate anchor at 0, entry point at 16", std::string("_SM_") + std::string(12, '\0')},
      {"anchor cut short at 0, entry point at 48", std::string("_SM_") + std::string(44, '\0')},
  };
  for (const auto& c : cases) {
    const std::string path = dir.File("image.bin");
    // The good entry point says 3.2 and the one with the bad checksum 2.7, so the version checked
    // below tells which of them was used.
    WriteFile(path, c.before + EntryPoint(length, 3, 2) + table);
    TSmbiosReader reader(TRawSMBIOSData{});
    reader.FindAndLoadFromFile(path);
    EXPECT_EQ(reader.SmbiosVersion(), "3.2") << c.name;
    EXPECT_EQ(reader.RawSMBIOSData().Length, table.size()) << c.name;
  }
}

// A 3.x entry point names its table by address; inside the file the table is
// read there. The dmidecode dumps put it at 32, one byte after where the 31
// bytes of a 2.x entry point end.
TEST(SmbiosFindTableTest, TheTableIsReadAtTheEntryPointsAddressInsideTheFile) {
  TempDir dir;
  for (const char* name :
       {"lenovo-thinkpad-t430", "lenovo-thinkpad-t490", "dell-precision-tower-3620", "vm-vmware-2017-big"}) {
    TSmbiosReader found(TRawSMBIOSData{});
    const std::string image = dir.File("image.bin");
    const std::string dump = ReadFile(SmbiosFixture(std::string(name) + ".dmidecode.bin"));
    WriteFile(image, dump);
    found.FindAndLoadFromFile(image);
    // The .smbios fixture of the same name is the reference for what the search should find in the
    // image.
    const TSmbiosReader own(SmbiosFixture(std::string(name) + ".smbios"));
    EXPECT_EQ(found.SMBiosTablesList().size(), own.SMBiosTablesList().size()) << name;
    EXPECT_EQ(found.SmbiosVersion(), own.SmbiosVersion()) << name;
    const auto& a = found.RawSMBIOSData().SMBIOSTableData;
    const auto& b = own.RawSMBIOSData().SMBIOSTableData;
    // The two tables may differ in length, so only the common part is compared. Without the
    // std::min a longer first table would make std::equal read past the end of the second.
    EXPECT_TRUE(std::equal(a.begin(), a.begin() + std::min(a.size(), b.size()), b.begin())) << name;
  }
}

// An address of 0 (as in images made with the table behind the entry point)
// never names the table, even where offset 0 lies clear of the entry point.
TEST(SmbiosFindTableTest, AnAddressOfZeroKeepsTheTableBehindTheEntryPoint) {
  TempDir dir;
  const std::string table = TableBytes("lenovo-thinkpad-t430.smbios");
  const std::string path = dir.File("image.bin");
  // The entry point sits at 4096 and the table at 4096 + 31 = 4127. A reader that took address 0
  // literally would load the zeros from the start of the file instead.
  WriteFile(path, std::string(4096, '\0') + EntryPoint(static_cast<uint16_t>(table.size()), 2, 7) + table);
  TSmbiosReader reader(TRawSMBIOSData{});
  reader.FindAndLoadFromFile(path);
  const auto& data = reader.RawSMBIOSData().SMBIOSTableData;
  EXPECT_EQ(std::string(data.begin(), data.end()), table);
}

// Only regular files are read: a directory is named as such, and a device
// that never ends is refused instead of read forever.
TEST(SmbiosFindTableTest, WhatIsNotARegularFileIsRefused) {
  TempDir dir;
  // An empty name makes the path that of the temporary directory itself.
  std::vector<std::string> paths = {dir.File("")};
#ifndef _WIN32
  paths.push_back("/dev/zero");
#endif
  for (const std::string& path : paths) {
    TSmbiosReader reader(TRawSMBIOSData{});
    // Both loaders have the same signature, so their member pointers fit in one list and get the
    // same check. Giving either of them an overload would make its address ambiguous here.
    for (auto load : {&TSmbiosReader::FindAndLoadFromFile, &TSmbiosReader::LoadFromFile}) {
      try {
        (reader.*load)(path);
        ADD_FAILURE() << path << ": no error";
      } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(path + ": not a file"), std::string::npos) << e.what();
      }
    }
  }
}

TEST(SmbiosFindTableTest, TheFoundTableSavesAsADumpFile) {
  TempDir dir;
  const std::string table = TableBytes("dell-precision-tower-3620.smbios");
  const std::string image = dir.File("image.bin");
  // The version given here, 3.0, comes back in the saved header below, which shows that it is
  // taken from the entry point.
  WriteFile(image, std::string(64, '\0') + EntryPoint(static_cast<uint16_t>(table.size()), 3, 0) + table);
  TSmbiosReader reader(TRawSMBIOSData{});
  reader.FindAndLoadFromFile(image);
  const std::string dump = dir.File("found.smbios");
  reader.SaveToFile(dump);
  // The first four bytes are built from what was found: method 0, version 3.0 and revision 21h.
  // From byte 4 on, the length and the table must match the original dump exactly, so saving
  // neither pads nor trims the table.
  EXPECT_EQ(ReadFile(dump),
            std::string("\0\3\0\x21", 4) + ReadFile(SmbiosFixture("dell-precision-tower-3620.smbios")).substr(4));
}

}  // namespace
}  // namespace korvane
