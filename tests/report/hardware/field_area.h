#pragma once
// The formatted area of a hand-made SMBIOS structure, field by field.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace korvane::testing {

// A formatted area of `length` bytes (header included), zero but for the
// fields set.
class Area {
 public:
  explicit Area(size_t length) : bytes_(length, 0) {}
  Area& Byte(size_t offset, uint8_t value) {
    bytes_.at(offset) = value;
    return *this;
  }
  Area& Word(size_t offset, uint16_t value) {
    Byte(offset, static_cast<uint8_t>(value & 0xFF));
    return Byte(offset + 1, static_cast<uint8_t>(value >> 8));
  }
  Area& DWord(size_t offset, uint32_t value) {
    Word(offset, static_cast<uint16_t>(value & 0xFFFF));
    return Word(offset + 2, static_cast<uint16_t>(value >> 16));
  }
  // The bytes after the 4-byte header (what SmbiosTableBuilder::Add takes).
  std::vector<uint8_t> Bytes() const { return {bytes_.begin() + 4, bytes_.end()}; }
  // The whole structure of that type: header, area and string-set.
  std::vector<uint8_t> Structure(uint8_t type, const std::vector<std::string>& strings = {}) const {
    std::vector<uint8_t> out = bytes_;
    out[0] = type;
    out[1] = static_cast<uint8_t>(bytes_.size());
    for (const std::string& s : strings) {
      out.insert(out.end(), s.begin(), s.end());
      out.push_back(0);
    }
    if (strings.empty()) out.push_back(0);
    out.push_back(0);
    return out;
  }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace korvane::testing
