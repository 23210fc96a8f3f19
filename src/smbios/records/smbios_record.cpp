#include "smbios/records/smbios_record.h"

namespace korvane {
namespace {

// True when [offset, offset + width) fits in size, without overflow.
bool Fits(size_t offset, size_t width, size_t size) { return width <= size && offset <= size - width; }

}  // namespace

bool TSmbiosRecord::InFormattedArea(size_t offset, size_t width) const {
  return Fits(offset, width, FormattedLength()) && Fits(offset, width, raw_.size());
}

uint64_t TSmbiosRecord::LittleEndian(size_t offset, size_t width) const {
  uint64_t value = 0;
  for (size_t i = 0; i < width; ++i) {
    // Bytes past the end of the buffer read as 0.
    const uint8_t byte = (i < raw_.size() && offset < raw_.size() - i) ? raw_[offset + i] : 0;
    value |= static_cast<uint64_t>(byte) << (8 * i);
  }
  return value;
}

uint8_t TSmbiosRecord::Byte(size_t offset) const { return static_cast<uint8_t>(LittleEndian(offset, 1)); }
uint16_t TSmbiosRecord::Word(size_t offset) const { return static_cast<uint16_t>(LittleEndian(offset, 2)); }
uint32_t TSmbiosRecord::DWord(size_t offset) const { return static_cast<uint32_t>(LittleEndian(offset, 4)); }
uint64_t TSmbiosRecord::QWord(size_t offset) const { return LittleEndian(offset, 8); }

}  // namespace korvane
