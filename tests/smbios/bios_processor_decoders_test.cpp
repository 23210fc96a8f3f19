// Decoders and code tables of the BIOS, system, board, enclosure, processor
// and cache records.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "report/hardware/field_area.h"
#include "report/hardware/set_name_list.h"
#include "smbios/records/bios_system_records.h"
#include "smbios/records/processor_cache_records.h"
#include "smbios/tables/bios_system_tables.h"
#include "smbios/tables/processor_cache_tables.h"

namespace korvane {
namespace {

using testing::Area;

// The family byte at 06h is FEh in each row, which hands the choice to the word at 28h. Words
// below 00FFh read the byte table, so 00B3h gives the Xeon text; from 00FFh on the word table
// answers. The rows sit on both sides of that border and in the unassigned ranges, where a default
// text comes back.
TEST(ProcessorDecodersTest, FamilyTwoWordChoosesTheTable) {
  const std::pair<uint16_t, std::string_view> rows[] = {
      {0x00B3, "Intel® Xeon® processor"},
      {0x00FE, "Indicator to obtain the processor family from the Processor"},
      {0x00FF, "Unknown"},
      {0x0101, "ARMv8"},
      {0x0201, "RISC-V RV64"},
      {0x0258, "LoongArch"},
      {0x0306, "Intel® Core™ Ultra 7"},
      {0x0104, "SH-3"},
      {0x0110, "These values are available for assignment"},
      {0x0118, "ARM"},
      {0x01F4, "Video Processor"},
      {0x01FF, "These values are available for assignment"},
      {0x1000, "Available for assignment"},
      {0xFFFE, "Reserved"},
  };
  for (const auto& [word, text] : rows) {
    // A length of 2Ah is the shortest that still holds the word: 28h plus two bytes.
    const auto cpu = Area(0x2A).Byte(0x06, 0xFE).Word(0x28, word).Structure(4);
    EXPECT_EQ(TProcessorInformation(cpu).ProcessorFamilyStr(), text) << word;
  }
  // A byte other than FEh keeps its own text while the word is below 00FFh.
  const auto byte_cpu = Area(0x2A).Byte(0x06, 0xC6).Word(0x28, 0x00B3).Structure(4);
  EXPECT_EQ(TProcessorInformation(byte_cpu).ProcessorFamilyStr(), "Intel® Core i7 processor");
  // Before version 2.6 the structure ends before the word: the bytes there
  // are strings, and the family byte decides.
  const auto short_cpu = Area(0x28).Byte(0x06, 0xC6).Structure(4, {"\xFF\xFF"});
  // The FFh string bytes land at offset 28h, right behind the formatted area. A decoder that
  // skipped the length check would take them for the word FFFFh.
  EXPECT_EQ(TProcessorInformation(short_cpu).ProcessorFamilyStr(), "Intel® Core i7 processor");
}

TEST(ProcessorDecodersTest, Voltage) {
  // With bit 7 set, the low seven bits are tenths of a volt: 8Ch leaves 0Ch, 12 tenths, 1.2 V.
  // With it clear, bits 0, 1 and 2 stand for 5.0, 3.3 and 2.9 V, and the lowest set bit wins, so
  // 06h gives 3.3. No usable bit gives 0.0.
  const std::pair<uint8_t, double> volts[] = {{0x8C, 1.2}, {0x01, 5.0}, {0x02, 3.3}, {0x04, 2.9},
                                              {0x06, 3.3}, {0x00, 0.0}, {0x80, 0.0}, {0x08, 0.0}};
  for (const auto& [byte, want] : volts) {
    const auto cpu = Area(0x2A).Byte(0x11, byte).Structure(4);
    // The cast makes a failure print the byte as a number, not as a character.
    EXPECT_DOUBLE_EQ(TProcessorInformation(cpu).GetProcessorVoltaje(), want) << static_cast<int>(byte);
  }
}

TEST(CacheDecodersTest, SizesUseTheGranularityBit) {
  // Bit 15 switches the unit from 1 KB to 64 KB and the other 15 bits are the count: 8040h is 64 *
  // 64 = 4096 KB. FFFFh gives 2097088 KB, which no longer fits 16 bits, hence the int32_t.
  const std::pair<uint16_t, int32_t> sizes[] = {{0x8040, 4096},  {0x0200, 512},        {0x8100, 16384},
                                                {0x7FFF, 32767}, {0xFFFF, 32767 * 64}, {0x8000, 0}};
  for (const auto& [word, kb] : sizes) {
    const auto cache = Area(0x13).Word(0x07, word).Word(0x09, word).Structure(7);
    EXPECT_EQ(TCacheInformation(cache).GetMaximumCacheSize(), kb) << word;
    EXPECT_EQ(TCacheInformation(cache).GetInstalledCacheSize(), kb) << word;
  }
}

TEST(CacheDecodersTest, SramTypesAsNameLists) {
  // Names follow bit order from bit 0, so 0030h yields the names of bits 4 and 5. Bits 7 to 15
  // have no name here and must leave the list empty.
  const std::pair<uint16_t, std::string> sets[] = {
      {0x0000, ""},
      {0x0030, "SRPipelineBurst,SRSynchronous"},
      {0x0060, "SRSynchronous,SRAsynchronous"},
      {0xFF80, ""},
      {0x007F, "SROther,SRUnknown,SRNon_Burst,SRBurst,SRPipelineBurst,SRSynchronous,SRAsynchronous"},
  };
  for (const auto& [word, names] : sets) {
    const auto cache = Area(0x13).Word(0x0B, word).Word(0x0D, word).Structure(7);
    const TCacheInformation record(cache);
    EXPECT_EQ(SetToNameList(TCacheSRAMTypes::TypeInfo(), record.GetSupportedSRAMType().Bits()), names) << word;
    EXPECT_EQ(SetToNameList(TCacheSRAMTypes::TypeInfo(), record.GetCurrentSRAMType().Bits()), names) << word;
  }
}

TEST(CacheDecodersTest, SetToNameListReadsOnlyTheDeclaredWidth) {
  const std::string_view names[] = {"A", "B"};
  // The second member is the set's width in bytes. One byte covers bits 0 to 7, so bit 8 of 103h
  // is dropped.
  EXPECT_EQ(SetToNameList({names, 1}, 0x103), "A,B");
  // Four bytes reach bit 31, and set bits beyond the names print as their bit number.
  EXPECT_EQ(SetToNameList({names, 4}, 0x80000005), "A,2,31");
}

TEST(CacheDecodersTest, EnumerationsFallBackToUnknown) {
  const struct {
    uint8_t code;
    std::string_view ecc;
    std::string_view cache_type;
  } rows[] = {
      {0x00, "Filler", "Filler"},         {0x04, "Parity", "Data"},     {0x05, "Single bit ECC", "Unified"},
      {0x06, "Multi bit ECC", "Unknown"}, {0x09, "Unknown", "Unknown"},
  };
  // One code feeds both fields, so 06h is valid for error correction but past the last cache type.
  for (const auto& row : rows) {
    const auto cache = Area(0x13).Byte(0x10, row.code).Byte(0x11, row.code).Structure(7);
    const TCacheInformation record(cache);
    // The enumerator is the array index, so the getter must turn undefined codes into the Unknown
    // entry first.
    EXPECT_EQ(ErrorCorrectionTypeStr[static_cast<size_t>(record.GetErrorCorrectionType())], row.ecc);
    EXPECT_EQ(SystemCacheTypeStr[static_cast<size_t>(record.GetSystemCacheType())], row.cache_type);
  }
}

TEST(RecordDecodersTest, RecordWithoutStructureReadsEmpty) {
  // A default-constructed record has no structure behind it, so each getter must return its own
  // empty value: an empty string, FFh, nullopt or the Unknown text.
  const TBiosInformation bios;
  EXPECT_EQ(bios.VersionStr(), "");
  EXPECT_EQ(bios.SystemBiosMajorRelease(), 0xFF);
  EXPECT_FALSE(TSystemInformation().UUID().has_value());
  EXPECT_EQ(TEnclosureInformation().TypeStr(), "Unknown");
}

}  // namespace
}  // namespace korvane
