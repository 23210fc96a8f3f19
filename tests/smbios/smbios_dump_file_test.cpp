// Dump files and the search for an SMBIOS 2.x entry point.

#include <gtest/gtest.h>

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

std::string TableBytes(const std::string& fixture) { return ReadFile(SmbiosFixture(fixture)).substr(8); }

// Expects `call` to throw an error whose text is exactly `message`.
template <typename Call>
void ExpectError(Call call, const std::string& message) {
  try {
    call();
    ADD_FAILURE() << "no error; expected: " << message;
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), message);
  }
}

TEST(SmbiosDumpFileTest, ShortDumpFailsNamingTheFileAndLeavesAnEmptyTable) {
  TempDir dir;
  const std::string dump = ReadFile(SmbiosFixture("asus-ux305la.smbios"));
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
    TSmbiosReader reader(SmbiosFixture("asus-ux305la.smbios"));
    try {
      reader.LoadFromFile(path);
      ADD_FAILURE() << c.name << ": no error";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << c.name << ": " << e.what();
    }
    EXPECT_TRUE(reader.SMBiosTablesList().empty()) << c.name;
    EXPECT_EQ(reader.RawSMBIOSData().Length, 0u) << c.name;
    EXPECT_FALSE(reader.HasProcessorInfo()) << c.name;
    EXPECT_FALSE(reader.BiosInfo().Present()) << c.name;
    EXPECT_EQ(reader.SmbiosVersion(), "0.0") << c.name;
  }
}

TEST(SmbiosDumpFileTest, MissingFileFailsNamingIt) {
  TempDir dir;
  const std::string path = dir.File("absent.smbios");
  try {
    TSmbiosReader reader(path);
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
  }
}

TEST(SmbiosDumpFileTest, ZeroLengthDumpGivesAnEmptyReaderWithItsVersion) {
  TempDir dir;
  const std::string path = dir.File("empty.smbios");
  WriteFile(path, std::string("\0\3\2\1\0\0\0\0", 8));
  const TSmbiosReader reader(path);
  EXPECT_TRUE(reader.SMBiosTablesList().empty());
  EXPECT_EQ(reader.SmbiosVersion(), "3.2");
  EXPECT_EQ(reader.RawSMBIOSData().DmiRevision, 1);
}

TEST(SmbiosDumpFileTest, LoadFromFileReplacesTheTable) {
  TSmbiosReader reader(SmbiosFixture("vm-vmware-2017-big.smbios"));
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
  WriteFile(path, std::string(16, '\xEE') + EntryPoint(static_cast<uint16_t>(table.size()), 2, 7) + table);
  TRawSMBIOSData before;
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
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      // The search resumes right after a bad checksum (offset 31), so the
      // valid entry point at 32 is never looked at.
      {"bad checksum, valid entry point at 32",
       EntryPoint(length, 2, 7, true) + std::string(1, '\0') + EntryPoint(length)},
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
    EXPECT_TRUE(reader.SMBiosTablesList().empty()) << c.name;
    EXPECT_EQ(reader.RawSMBIOSData().Length, 0u) << c.name;
  }
}

TEST(SmbiosFindTableTest, TheFoundTableSavesAsADumpFile) {
  TempDir dir;
  const std::string table = TableBytes("dell-precision-tower-3620.smbios");
  const std::string image = dir.File("image.bin");
  WriteFile(image, std::string(64, '\0') + EntryPoint(static_cast<uint16_t>(table.size()), 3, 0) + table);
  TSmbiosReader reader(TRawSMBIOSData{});
  reader.FindAndLoadFromFile(image);
  const std::string dump = dir.File("found.smbios");
  reader.SaveToFile(dump);
  EXPECT_EQ(ReadFile(dump),
            std::string("\0\3\0\x21", 4) + ReadFile(SmbiosFixture("dell-precision-tower-3620.smbios")).substr(4));
}

}  // namespace
}  // namespace korvane
