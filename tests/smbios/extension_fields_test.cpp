// The fields later SMBIOS versions added behind a marker value of an older
// field (FFh, FFFFh): each is read only when the structure is long enough to
// hold it; a structure one byte too short keeps the older field's value.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "report/hardware/field_area.h"
#include "smbios/records/bios_system_records.h"
#include "smbios/records/memory_records.h"
#include "smbios/records/processor_cache_records.h"

namespace korvane {
namespace {

using testing::Area;

TEST(ExtensionFieldsTest, BiosRomSizeFromExtendedRomSize) {
  const struct {
    size_t length;
    uint8_t rom_size;
    uint16_t extended;
    uint64_t kb;
  } rows[] = {
      {0x1A, 0x0F, 0x0020, 1024},             // the byte decides below FFh
      {0x1A, 0xFE, 0x0020, 16320},            //
      {0x1A, 0xFF, 0x0020, 32 * 1024},        // 32 MB
      {0x1A, 0xFF, 0x4002, 2 * 1024 * 1024},  // 2 GB
      {0x1A, 0xFF, 0x8001, 16384},            // reserved unit
      {0x19, 0xFF, 0x0020, 16384},            // structure too short for 18h
  };
  for (const auto& row : rows) {
    Area area(row.length);
    area.Byte(0x09, row.rom_size);
    if (row.length >= 0x1A) area.Word(0x18, row.extended);
    const auto bios = area.Structure(0);
    EXPECT_EQ(TBiosInformation(bios).RomSizeKb(), row.kb) << row.length << " " << row.extended;
  }
}

TEST(ExtensionFieldsTest, ProcessorCountsFromTheirWords) {
  const struct {
    size_t length;
    uint8_t count;
    uint16_t word;
    uint16_t want;
  } rows[] = {
      {0x30, 0x10, 0x00C0, 16},   // the byte decides below FFh
      {0x30, 0xFF, 0x00C0, 192},  //
      {0x30, 0xFF, 0xFFFF, 255},  // FFFFh is reserved
      {0x2F, 0xFF, 0x00C0, 255},  // too short for Thread Count 2
  };
  for (const auto& row : rows) {
    // Core Count 2 at 2Ah and Core Enabled 2 at 2Ch fit in every length here.
    Area area(row.length);
    area.Byte(0x23, row.count).Byte(0x24, row.count).Byte(0x25, row.count);
    area.Word(0x2A, row.word).Word(0x2C, row.word);
    if (row.length >= 0x30) area.Word(0x2E, row.word);
    const auto bytes = area.Structure(4);
    const TProcessorInformation cpu(bytes);
    EXPECT_EQ(cpu.ThreadCount(), row.want) << row.length << " " << row.word;
    const uint16_t core_want = row.count == 0xFF && row.word != 0xFFFF ? row.word : row.count;
    EXPECT_EQ(cpu.CoreCount(), core_want);
    EXPECT_EQ(cpu.CoreEnabled(), core_want);
  }
  // Core Enabled 2 at 2Ch needs a length of 2Eh.
  const auto short_cpu = Area(0x2D).Byte(0x24, 0xFF).Word(0x2A, 300).Structure(4);
  EXPECT_EQ(TProcessorInformation(short_cpu).CoreEnabled(), 255);
}

TEST(ExtensionFieldsTest, ProcessorUpgradeFromSocketType) {
  const struct {
    size_t length;
    uint8_t upgrade;
    uint8_t socket_string;
    std::string_view want;
  } rows[] = {
      {0x33, 0xFF, 1, "AM5"},
      {0x33, 0xFF, 0, "Unknown"},     // no string
      {0x32, 0xFF, 1, "Unknown"},     // too short for 32h
      {0x33, 0x49, 1, "Socket AM5"},  // a table code wins
      {0x33, 0x40, 0, "Socket LGA1700"},
  };
  for (const auto& row : rows) {
    Area area(row.length);
    area.Byte(0x19, row.upgrade);
    if (row.length >= 0x33) area.Byte(0x32, row.socket_string);
    const auto cpu = area.Structure(4, {"AM5"});
    EXPECT_EQ(TProcessorInformation(cpu).ProcessorUpgradeStr(), row.want) << row.length;
  }
}

TEST(ExtensionFieldsTest, ProcessorFamilyFromFamily2) {
  const struct {
    size_t length;
    std::string_view want;
  } rows[] = {
      {0x2A, "ARMv8"},
      {0x29, "Indicator to obtain the processor family from the Processor"},
  };
  for (const auto& row : rows) {
    Area area(row.length);
    area.Byte(0x06, 0xFE);
    if (row.length >= 0x2A) area.Word(0x28, 0x0101);
    EXPECT_EQ(TProcessorInformation(area.Structure(4)).ProcessorFamilyStr(), row.want) << row.length;
  }
}

TEST(ExtensionFieldsTest, CacheSizesFromCacheSize2) {
  const struct {
    size_t length;
    uint16_t word;
    uint32_t dword;
    int64_t max_kb;
    int64_t installed_kb;
  } rows[] = {
      {0x1B, 0x8100, 0x80004000, 16384, 16384},            // the word decides below FFFFh
      {0x1B, 0xFFFF, 0x80004000, 1048576, 1048576},        // 64 KB units
      {0x1B, 0xFFFF, 0x00200000, 2097152, 2097152},        // 1 KB units
      {0x1A, 0xFFFF, 0x00200000, 2097152, 32767 * 64},     // too short for 17h
      {0x16, 0xFFFF, 0x00200000, 32767 * 64, 32767 * 64},  // too short for 13h
  };
  for (const auto& row : rows) {
    Area area(row.length);
    area.Word(0x07, row.word).Word(0x09, row.word);
    if (row.length >= 0x17) area.DWord(0x13, row.dword);
    if (row.length >= 0x1B) area.DWord(0x17, row.dword);
    const auto bytes = area.Structure(7);
    const TCacheInformation cache(bytes);
    EXPECT_EQ(cache.GetMaximumCacheSize(), row.max_kb) << row.length << " " << row.dword;
    EXPECT_EQ(cache.GetInstalledCacheSize(), row.installed_kb) << row.length << " " << row.dword;
  }
}

TEST(ExtensionFieldsTest, MemorySpeedFromExtendedSpeed) {
  const struct {
    size_t length;
    uint16_t speed;
    uint32_t extended;
    uint32_t want;
  } rows[] = {
      {0x58, 0x1900, 0x00002000, 6400},   // the word decides below FFFFh
      {0x58, 0xFFFF, 0x80011170, 70000},  // bit 31 reserved
      {0x57, 0xFFFF, 0x00011170, 65535},  // too short for 54h
  };
  for (const auto& row : rows) {
    Area area(row.length);
    area.Word(0x15, row.speed);
    if (row.length >= 0x58) area.DWord(0x54, row.extended);
    EXPECT_EQ(TMemoryDeviceInformation(area.Structure(17)).GetSpeed(), row.want) << row.length;
  }
}

TEST(ExtensionFieldsTest, MemoryExtendedSizeMasksBit31) {
  const struct {
    size_t length;
    uint32_t extended;
    uint32_t want;
  } rows[] = {
      {0x20, 0x80010000, 65536},
      {0x20, 0x00008000, 32768},
      {0x1F, 0x00008000, 0},  // too short for 1Ch: the bytes there are strings
  };
  for (const auto& row : rows) {
    Area area(row.length);
    area.Word(0x0C, 0x7FFF);
    if (row.length >= 0x20) area.DWord(0x1C, row.extended);
    EXPECT_EQ(TMemoryDeviceInformation(area.Structure(17, {"DIMM 0"})).GetSize(), row.want) << row.length;
  }
}

}  // namespace
}  // namespace korvane
