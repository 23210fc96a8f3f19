#pragma once
// Bounded reads from one EDID block or a part of it: a read past the end
// gives 0 and never touches memory outside.

#include <cstddef>
#include <cstdint>
#include <span>

namespace korvane {

class EdidBytes {
 public:
  explicit EdidBytes(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  size_t size() const { return bytes_.size(); }
  bool Has(size_t offset, size_t count) const { return offset <= bytes_.size() && count <= bytes_.size() - offset; }
  uint8_t At(size_t offset) const { return offset < bytes_.size() ? bytes_[offset] : 0; }
  // Little-endian 16 bits, as EDID stores its numbers.
  uint16_t Le16(size_t offset) const { return static_cast<uint16_t>(At(offset) | (At(offset + 1) << 8)); }
  uint32_t Le24(size_t offset) const { return Le16(offset) | (static_cast<uint32_t>(At(offset + 2)) << 16); }
  uint32_t Le32(size_t offset) const { return Le24(offset) | (static_cast<uint32_t>(At(offset + 3)) << 24); }
  // The bytes [offset, offset + count), cut to what is there.
  EdidBytes Part(size_t offset, size_t count) const {
    if (offset >= bytes_.size()) return EdidBytes({});
    return EdidBytes(bytes_.subspan(offset, count < bytes_.size() - offset ? count : bytes_.size() - offset));
  }
  std::span<const uint8_t> span() const { return bytes_; }

 private:
  std::span<const uint8_t> bytes_;
};

}  // namespace korvane
