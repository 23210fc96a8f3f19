/*
 * Checks how the memory records of SMBIOS types 5, 6, 16 and 17 turn raw codes into sizes and
 * texts. The tests write bytes at field offsets into a structure held in memory, wrap it in a
 * record and compare what its accessors return. Several tests put one code into two or three
 * fields at once, so a single row exercises several decoders. The tests share no state and can run
 * in any order. The last one shortens the buffer itself and leaves the structure's declared length
 * alone.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "report/hardware/structure_bytes.h"
#include "smbios/records/memory_records.h"

namespace korvane {
namespace {

using testing::StandaloneStructure;
using testing::StructureBytes;

// The Size word picks the path. 7FFFh switches to the extended size, a set bit 15 means the other
// bits count kilobytes, and anything else is megabytes. Kilobytes are divided by 1024 and rounded
// down, so 8200h gives 512 / 1024 = 0, 9000h gives 4096 / 1024 = 4 and FFFFh gives 32767 / 1024 =
// 31.
TEST(MemoryDeviceDecodersTest, GetSize) {
  struct Case {
    uint16_t size;
    uint32_t extended;
    uint32_t megabytes;
  };
  const Case cases[] = {
      {0x0000, 0x12345678, 0},      // empty socket
      {0x7FFF, 0x00008000, 32768},  // the extended size, whole double word
      {0x7FFF, 0x80000001, 1},      // bit 31 is reserved
      {0x8000, 0, 0},               // 0 kilobytes
      {0x8200, 0, 0},               // 512 kilobytes
      {0x9000, 0, 4},               // 4096 kilobytes
      {0x0800, 0x00008000, 2048},   // the extended size is not used
      {0xFFFF, 0, 31},              // the "unknown" marker, read as kilobytes
  };
  for (const Case& c : cases) {
    // Both fields are written in every row, so the rows for 0000h and 0800h show that a filled
    // extended size has no effect unless the word is 7FFFh.
    const std::vector<uint8_t> bytes =
        StandaloneStructure(17, StructureBytes(0x22).Word(0x0C, c.size).DWord(0x1C, c.extended));
    EXPECT_EQ(TMemoryDeviceInformation(bytes).GetSize(), c.megabytes) << std::hex << c.size;
  }
}

// The same code goes into both fields, but each has its own table: 09h is a DIMM as a form factor
// and FLASH as a memory type.
TEST(MemoryDeviceDecodersTest, FormFactorAndMemoryTypeTexts) {
  struct Case {
    uint8_t code;
    std::string_view form_factor, memory_type;
  };
  // 14h and above have no form factor here but still name memory types. 15h and 17h read
  // "Reserved", which is kept apart from the "Unknown" that 27h and FFh give.
  const Case cases[] = {
      {0x00, "Unknown", "Unknown"},  {0x01, "Other", "Other"},          {0x02, "Unknown", "Unknown"},
      {0x09, "DIMM", "FLASH"},       {0x0D, "SODIMM", "CDRAM"},         {0x0F, "FB-DIMM", "SDRAM"},
      {0x10, "Die", "SGRAM"},        {0x14, "Unknown", "DDR2 FB-DIMM"}, {0x15, "Unknown", "Reserved"},
      {0x17, "Unknown", "Reserved"}, {0x18, "Unknown", "DDR3"},         {0x19, "Unknown", "FBD2"},
      {0x1A, "Unknown", "DDR4"},     {0x27, "Unknown", "Unknown"},      {0xFF, "Unknown", "Unknown"},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> bytes =
        StandaloneStructure(17, StructureBytes(0x22).Byte(0x0E, c.code).Byte(0x12, c.code));
    const TMemoryDeviceInformation device(bytes);
    // int{} makes a failure print the code as a number; a uint8_t would be streamed as a
    // character.
    EXPECT_EQ(device.GetFormFactor(), c.form_factor) << int{c.code};
    EXPECT_EQ(device.GetMemoryTypeStr(), c.memory_type) << int{c.code};
  }
}

// A string field holds a number that counts from 1, so 1 picks "DIMM_A1" and 4 picks "0x1234".
TEST(MemoryDeviceDecodersTest, StringFields) {
  const std::vector<uint8_t> bytes = StandaloneStructure(
      17,
      StructureBytes(0x22).Byte(0x10, 1).Byte(0x11, 2).Byte(0x17, 3).Byte(0x18, 4).Byte(0x19, 0).Byte(
          0x1A, 9),  // past the string-set
      {"DIMM_A1", "BANK 0", "Kingston", "0x1234"});
  const TMemoryDeviceInformation device(bytes);
  EXPECT_EQ(device.GetDeviceLocatorStr(), "DIMM_A1");
  EXPECT_EQ(device.GetBankLocatorStr(), "BANK 0");
  EXPECT_EQ(device.ManufacturerStr(), "Kingston");
  EXPECT_EQ(device.SerialNumberStr(), "0x1234");
  // Number 0 means that no string was given.
  EXPECT_EQ(device.AssetTagStr(), "");
  // Number 9 with only four strings gives an empty text too, not an error.
  EXPECT_EQ(device.PartNumberStr(), "");
}

TEST(PhysicalMemoryArrayDecodersTest, LocationUseAndErrorCorrectionTexts) {
  struct Case {
    uint8_t code;
    std::string_view location, use, correction;
  };
  const Case cases[] = {
      {0x00, "Unknown", "Unknown", "Unknown"},
      {0x01, "Other", "Other", "Other"},
      {0x02, "Unknown", "Unknown", "Unknown"},
      {0x03, "System board or motherboard", "System memory", "None"},
      {0x05, "EISA add-on card", "Flash memory", "Single-bit ECC"},
      {0x06, "PCI add-on card", "Non-volatile RAM", "Multi-bit ECC"},
      {0x07, "MCA add-on card", "Cache memory", "CRC"},
      {0x08, "PCMCIA add-on card", "Unknown", "Unknown"},
      {0x0B, "Unknown", "Unknown", "Unknown"},
      {0xA0, "PC-98/C20 add-on card", "Unknown", "Unknown"},
  };
  for (const Case& c : cases) {
    // The code is put at 04h, 05h and 06h. Code 05h has three different texts there, so two
    // accessors reading each other's offset would fail.
    const std::vector<uint8_t> bytes =
        StandaloneStructure(16, StructureBytes(0x17).Byte(0x04, c.code).Byte(0x05, c.code).Byte(0x06, c.code));
    const TPhysicalMemoryArrayInformation array(bytes);
    EXPECT_EQ(array.GetLocationStr(), c.location) << int{c.code};
    EXPECT_EQ(array.GetUseStr(), c.use) << int{c.code};
    EXPECT_EQ(array.GetErrorCorrectionStr(), c.correction) << int{c.code};
  }
}

TEST(MemoryControllerDecodersTest, ErrorDetectingAndInterleaveTexts) {
  struct Case {
    uint8_t code;
    std::string detecting, interleave;
  };
  // The two tables end at different codes: 08h is still "CRC" for error detection but is already
  // past the last interleave, 07h.
  const Case cases[] = {
      {0x00, "Unknown", "Unknown"},
      {0x01, "Other", "Other"},
      {0x02, "Unknown", "Unknown"},
      {0x03, "None", "One-Way Interleave"},
      {0x04, "8-bit Parity", "Two-Way Interleave"},
      {0x06, "64-bit ECC", "Eight-Way Interleave"},
      {0x07, "128-bit ECC", "Sixteen-Way Interleave"},
      {0x08, "CRC", "Unknown"},
      {0x09, "Unknown", "Unknown"},
      {0xFF, "Unknown", "Unknown"},
  };
  for (const Case& c : cases) {
    // Supported interleave 01h stays apart from the current one.
    const std::vector<uint8_t> bytes =
        StandaloneStructure(5, StructureBytes(0x0F).Byte(0x04, c.code).Byte(0x06, 0x01).Byte(0x07, c.code));
    const TMemoryControllerInformation controller(bytes);
    EXPECT_EQ(controller.GetErrorDetectingMethodDescr(), c.detecting) << int{c.code};
    EXPECT_EQ(controller.GetSupportedInterleaveDescr(), "Other");
    EXPECT_EQ(controller.GetCurrentInterleaveDescr(), c.interleave) << int{c.code};
  }
}

TEST(MemoryModuleDecodersTest, SocketDesignation) {
  const std::vector<uint8_t> bytes = StandaloneStructure(6, StructureBytes(0x0C).Byte(0x04, 1), {"DIMM0"});
  EXPECT_EQ(TMemoryModuleInformation(bytes).GetSocketDesignationDescr(), "DIMM0");
}

TEST(MemoryDecodersTest, ExtendedFieldsCutByTheEndOfTheBufferAreAbsent) {
  // A memory device structure cut inside its Extended Size: the field is not
  // all there, so it is absent and reads 0, as in a structure too short for
  // it; the Size word before it is read.
  std::vector<uint8_t> bytes = StandaloneStructure(17, StructureBytes(0x22).Word(0x0C, 0x7FFF).DWord(0x1C, 0x00012345));
  // The first 1Eh bytes keep two of the four bytes at 1Ch, while the header still declares the
  // full length. Checking the declared length alone would therefore not be enough. A partial read
  // would give 2345h = 9029.
  bytes.resize(0x1E);
  EXPECT_EQ(TMemoryDeviceInformation(bytes).Size(), 0x7FFF);
  // The 7FFFh in Size sends GetSize to the missing field. The result is a real 0, not an empty
  // optional, which is what a missing Size word gives.
  EXPECT_EQ(TMemoryDeviceInformation(bytes).GetSize(), 0u);
}

}  // namespace
}  // namespace korvane
