#pragma once
// The common part of every record class: the raw reference to its structure
// and bounds-checked reads of it.
//
// Offsets are from the structure's first byte, as in the SMBIOS reference.
// A read past the formatted area but inside the table buffer returns the
// buffer's bytes (decoders apply their own length or version checks with
// InFormattedArea). Every byte that would lie past the END OF THE BUFFER reads
// as 0, so a field cut by the end of the table keeps its bytes inside the
// buffer and has zeros for the rest. A record without a structure reads 0
// everywhere and has no strings.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "smbios/smbios_helpers.h"

namespace korvane {

class TSmbiosRecord {
 public:
  TSmbiosRecord() = default;
  explicit TSmbiosRecord(TSmbiosStructureRef raw) : raw_(raw) {}

  // False for BiosInfo/SysInfo when the table has no structure of their type.
  bool Present() const { return !raw_.empty(); }
  // The structure's bytes, from its header to the end of the table buffer.
  TSmbiosStructureRef Raw() const { return raw_; }

  uint8_t Type() const { return Byte(0); }
  // The header's Length: the size of the formatted area, header included.
  uint8_t FormattedLength() const { return Byte(1); }
  uint16_t Handle() const { return Word(2); }

  // True when the field [offset, offset + width) lies inside the formatted
  // area and inside the buffer.
  bool InFormattedArea(size_t offset, size_t width = 1) const;

  uint8_t Byte(size_t offset) const;
  uint16_t Word(size_t offset) const;   // little-endian
  uint32_t DWord(size_t offset) const;  // little-endian
  uint64_t QWord(size_t offset) const;  // little-endian

  // String number `number` of the structure's string-set; empty for 0 or a
  // number past the set. The text points into the reader's buffer.
  std::string_view String(int number) const { return GetStructureString(raw_, number); }
  // The string whose number is the byte at `offset` (a string field).
  std::string_view StringField(size_t offset) const { return String(Byte(offset)); }

 private:
  uint64_t LittleEndian(size_t offset, size_t width) const;

  TSmbiosStructureRef raw_;
};

}  // namespace korvane
