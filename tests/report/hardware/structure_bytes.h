#pragma once
// The formatted area of a hand-made SMBIOS structure, filled field by field at
// the structure's own offsets (offset 4 is the first byte after the header),
// for SmbiosTableBuilder::Add.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace korvane::testing {

class StructureBytes {
 public:
  // `length` is the structure's Length byte (header included).
  explicit StructureBytes(size_t length) : bytes_(length > 4 ? length - 4 : 0, 0) {}

  StructureBytes& Byte(size_t offset, uint8_t value) { return Put(offset, value, 1); }
  StructureBytes& Word(size_t offset, uint16_t value) { return Put(offset, value, 2); }
  StructureBytes& DWord(size_t offset, uint32_t value) { return Put(offset, value, 4); }
  StructureBytes& QWord(size_t offset, uint64_t value) { return Put(offset, value, 8); }

  operator const std::vector<uint8_t>&() const { return bytes_; }  // NOLINT: for Add()

 private:
  StructureBytes& Put(size_t offset, uint64_t value, size_t width) {
    for (size_t i = 0; i < width; ++i) bytes_.at(offset - 4 + i) = static_cast<uint8_t>(value >> (8 * i));
    return *this;
  }

  std::vector<uint8_t> bytes_;
};

// One whole structure as a reader holds it: header (handle 0040h), formatted
// area and string-set, for building a record object without a reader.
inline std::vector<uint8_t> StandaloneStructure(uint8_t type, const std::vector<uint8_t>& formatted,
                                                const std::vector<std::string>& strings = {}) {
  std::vector<uint8_t> bytes{type, static_cast<uint8_t>(4 + formatted.size()), 0x40, 0x00};
  bytes.insert(bytes.end(), formatted.begin(), formatted.end());
  for (const std::string& s : strings) {
    bytes.insert(bytes.end(), s.begin(), s.end());
    bytes.push_back(0);
  }
  if (strings.empty()) bytes.push_back(0);
  bytes.push_back(0);
  return bytes;
}

}  // namespace korvane::testing
