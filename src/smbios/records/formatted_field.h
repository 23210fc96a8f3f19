#pragma once
// Reading the fields of a structure's formatted area.
//
// Structures of older SMBIOS versions are shorter: a field that lies past the
// structure's Length is not there. The bytes that follow the formatted area
// are the string-set (or the next structure), so reading them as the field
// would print text bytes as numbers. Such a field reads as `absent` instead,
// the value the decoders treat as "not given" for that field.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "smbios/records/smbios_record.h"

namespace korvane {

inline uint8_t FieldByte(const TSmbiosRecord& record, size_t offset, uint8_t absent = 0) {
  return record.InFormattedArea(offset, 1) ? record.Byte(offset) : absent;
}

inline uint16_t FieldWord(const TSmbiosRecord& record, size_t offset, uint16_t absent = 0) {
  return record.InFormattedArea(offset, 2) ? record.Word(offset) : absent;
}

inline uint32_t FieldDWord(const TSmbiosRecord& record, size_t offset, uint32_t absent = 0) {
  return record.InFormattedArea(offset, 4) ? record.DWord(offset) : absent;
}

// The string named by the string-number byte at `offset`; empty when the field
// is not there (string number 0).
inline std::string_view FieldString(const TSmbiosRecord& record, size_t offset) {
  return record.String(FieldByte(record, offset));
}

}  // namespace korvane
