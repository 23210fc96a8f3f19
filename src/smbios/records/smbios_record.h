#pragma once
// The common part of every record class: the raw reference to its structure
// and the reads of its fields.
//
// One rule decides whether a field is there: it must lie inside the
// structure's formatted area (its header Length) and inside the table buffer.
// Structures of older SMBIOS versions are shorter; the bytes behind their
// formatted area are the string-set or the next structure, so a field past
// the Length is absent whatever the table's version says, and no accessor
// ever reads those bytes as a field. Offsets are from the structure's first
// byte, as in the SMBIOS reference. A record without a structure has no
// fields and no strings.

#include <cstddef>
#include <cstdint>
#include <optional>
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

  // The header: the walk only indexes structures whose 4 header bytes lie
  // inside the buffer.
  uint8_t Type() const { return HeaderByte(0); }
  // The header's Length: the size of the formatted area, header included.
  uint8_t FormattedLength() const { return HeaderByte(1); }
  uint16_t Handle() const { return static_cast<uint16_t>(HeaderByte(2) | (HeaderByte(3) << 8)); }

  // True when the field [offset, offset + width) lies inside the formatted
  // area and inside the buffer.
  bool InFormattedArea(size_t offset, size_t width = 1) const;

  // The field at `offset` (little-endian); nullopt when it is absent.
  std::optional<uint8_t> FieldByte(size_t offset) const;
  std::optional<uint16_t> FieldWord(size_t offset) const;
  std::optional<uint32_t> FieldDWord(size_t offset) const;
  std::optional<uint64_t> FieldQWord(size_t offset) const;

  // String number `number` of the structure's string-set; empty for 0 or a
  // number past the set. The text points into the reader's buffer.
  std::string_view String(int number) const { return GetStructureString(raw_, number); }
  // The string whose number is the byte at `offset` (a string field); empty
  // when the field is absent, as for string number 0.
  std::string_view FieldString(size_t offset) const { return String(FieldByte(offset).value_or(0)); }

 private:
  uint8_t HeaderByte(size_t offset) const { return offset < raw_.size() ? raw_[offset] : 0; }
  std::optional<uint64_t> Field(size_t offset, size_t width) const;

  TSmbiosStructureRef raw_;
};

}  // namespace korvane
