// The record accessors and the bit helpers the decoders share.

#include <gtest/gtest.h>

#include "smbios/records/smbios_record.h"
#include "smbios/smbios_helpers.h"

namespace korvane {
namespace {

TEST(SmbiosRecordTest, ReadsFieldsOnlyInsideTheFormattedArea) {
  // Formatted length 6, then the string-set; the buffer ends after 10 bytes.
  const uint8_t table[] = {0x11, 6, 0x34, 0x12, 0xAA, 0xBB, 'x', 0, 0, 0xCC};
  const TSmbiosRecord record(TSmbiosStructureRef(table, sizeof table));
  EXPECT_EQ(record.Type(), 0x11);
  EXPECT_EQ(record.FormattedLength(), 6);
  EXPECT_EQ(record.Handle(), 0x1234);
  EXPECT_EQ(record.FieldWord(4), 0xBBAA);
  EXPECT_EQ(record.FieldDWord(2), 0xBBAA1234u);
  EXPECT_EQ(record.FieldByte(5), 0xBB);
  // Past the formatted area, inside the buffer: the string-set is no field.
  EXPECT_EQ(record.FieldByte(6), std::nullopt);
  EXPECT_EQ(record.FieldWord(5), std::nullopt);
  EXPECT_EQ(record.FieldByte(9), std::nullopt);
  EXPECT_EQ(record.FieldQWord(2), std::nullopt);
  EXPECT_EQ(record.FieldString(6), "");
  EXPECT_EQ(record.FieldQWord(SIZE_MAX - 2), std::nullopt);
  EXPECT_TRUE(record.InFormattedArea(4, 2));
  EXPECT_FALSE(record.InFormattedArea(5, 2));
  EXPECT_FALSE(record.InFormattedArea(SIZE_MAX, 2));
}

TEST(SmbiosRecordTest, FormattedLengthPastTheBufferIsNotInTheFormattedArea) {
  const uint8_t table[] = {0x04, 0x30, 0x01, 0x00, 0x55};
  const TSmbiosRecord record(TSmbiosStructureRef(table, sizeof table));
  EXPECT_TRUE(record.InFormattedArea(4));
  EXPECT_FALSE(record.InFormattedArea(5));
  // Inside the Length but cut by the end of the buffer: absent too.
  EXPECT_EQ(record.FieldByte(4), 0x55);
  EXPECT_EQ(record.FieldWord(4), std::nullopt);
  EXPECT_EQ(record.String(1), "");  // the string-set would start past the buffer
}

TEST(SmbiosHelpersTest, Bits) {
  EXPECT_TRUE(GetBit(0x80000000u, 31));
  EXPECT_FALSE(GetBit(0x7FFFFFFFu, 31));
  EXPECT_FALSE(GetBit(0xFFFFFFFFu, 32));
  EXPECT_EQ(SetBitTo(0x83, 7, false), 0x03u);
  EXPECT_EQ(SetBitTo(0x0000, 15, true), 0x8000u);
  EXPECT_EQ(SetBitTo(0x12, 40, true), 0x12u);
  const struct {
    uint32_t value;
    int high, low;
    uint32_t expected;
  } ranges[] = {
      {0b10110100, 5, 2, 0b1101}, {0xFFFFFFFFu, 31, 0, 0xFFFFFFFFu}, {0xF0, 7, 7, 1}, {0xF0, 2, 5, 0},
      {0x80000000u, 31, 31, 1},
  };
  for (const auto& r : ranges) EXPECT_EQ(GetBitRange(r.value, r.high, r.low), r.expected) << r.high << ".." << r.low;
}

}  // namespace
}  // namespace korvane
