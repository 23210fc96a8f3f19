/*
 * Reads the fields of an SMBIOS structure as optional little-endian numbers. The width-specific
 * readers go through one common read, which asks the bounds check first, so an absent field comes
 * back as nullopt.
 */
#include "smbios/records/smbios_record.h"

namespace korvane {
namespace {

// True when [offset, offset + width) fits in size, without overflow.
bool Fits(size_t offset, size_t width, size_t size) { return width <= size && offset <= size - width; }

}  // namespace

bool TSmbiosRecord::InFormattedArea(size_t offset, size_t width) const {
  // Both limits are needed: a damaged Length can reach past the buffer, and the buffer normally
  // runs on past this structure.
  return Fits(offset, width, FormattedLength()) && Fits(offset, width, raw_.size());
}

std::optional<uint64_t> TSmbiosRecord::Field(size_t offset, size_t width) const {
  if (!InFormattedArea(offset, width)) return std::nullopt;
  uint64_t value = 0;
  // Bytes 34h 12h give 1234h. The cast comes before the shift because bytes 4 to 7 move by 32 bits
  // or more.
  for (size_t i = 0; i < width; ++i) value |= static_cast<uint64_t>(raw_[offset + i]) << (8 * i);
  return value;
}

std::optional<uint8_t> TSmbiosRecord::FieldByte(size_t offset) const {
  const auto value = Field(offset, 1);
  return value ? std::optional<uint8_t>(static_cast<uint8_t>(*value)) : std::nullopt;
}

std::optional<uint16_t> TSmbiosRecord::FieldWord(size_t offset) const {
  const auto value = Field(offset, 2);
  return value ? std::optional<uint16_t>(static_cast<uint16_t>(*value)) : std::nullopt;
}

std::optional<uint32_t> TSmbiosRecord::FieldDWord(size_t offset) const {
  const auto value = Field(offset, 4);
  return value ? std::optional<uint32_t>(static_cast<uint32_t>(*value)) : std::nullopt;
}

std::optional<uint64_t> TSmbiosRecord::FieldQWord(size_t offset) const { return Field(offset, 8); }

}  // namespace korvane
