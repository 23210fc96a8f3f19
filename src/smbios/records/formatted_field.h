#pragma once
// Reads of a field that older or damaged structures may lack.
//
// A field that does not lie wholly inside the structure's formatted area
// (its header Length) is absent: reading it at its fixed offset would take
// bytes of the string-set, or of the next structure, as its value. An absent
// field reads as the value the caller names: 0 for plain numbers and string
// numbers (string 0 is the empty text), the field's own "not available"
// marker where it has one.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "smbios/records/smbios_record.h"

namespace korvane {

inline uint8_t FormattedByte(const TSmbiosRecord& record, size_t offset, uint8_t absent = 0) {
  return record.InFormattedArea(offset, 1) ? record.Byte(offset) : absent;
}

inline uint16_t FormattedWord(const TSmbiosRecord& record, size_t offset, uint16_t absent = 0) {
  return record.InFormattedArea(offset, 2) ? record.Word(offset) : absent;
}

inline uint32_t FormattedDWord(const TSmbiosRecord& record, size_t offset, uint32_t absent = 0) {
  return record.InFormattedArea(offset, 4) ? record.DWord(offset) : absent;
}

// The string named by the string field at `offset`; empty when the field is absent.
inline std::string_view FormattedStringField(const TSmbiosRecord& record, size_t offset) {
  return record.String(FormattedByte(record, offset));
}

}  // namespace korvane
