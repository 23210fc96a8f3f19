#pragma once
// Helpers the record decoders share.

#include <cstdint>
#include <span>
#include <string_view>

#include "smbios/byte_to_binary.h"

namespace korvane {

// A structure inside the reader's table: from its first byte (the header) to
// the end of the table buffer. Empty when the record has no structure.
using TSmbiosStructureRef = std::span<const uint8_t>;

// String number `number` of the structure's string-set (the set begins at the
// structure's first byte plus its header Length). Empty for 0 or less, for a
// number past the set, and when the set lies outside the buffer. The text
// points into the reader's buffer.
std::string_view GetStructureString(TSmbiosStructureRef structure, int number);

// The `number`-th NUL-terminated text counted from `start` in `data`; the
// count stops at the empty text that ends a string-set and at the end of data.
std::string_view StringFromSet(std::span<const uint8_t> data, size_t start, int number);

// Bit `bit` (0..31) of value; false for a bit number outside 0..31.
bool GetBit(uint32_t value, int bit);
// Value with bit `bit` set or cleared; unchanged for a bit number outside 0..31.
uint32_t SetBitTo(uint32_t value, int bit, bool flag);
// The unsigned number in bits low..high (bit low becomes bit 0); 0 when high is
// below low. Bit numbers are clamped to 0..31.
uint32_t GetBitRange(uint32_t value, int high, int low);

}  // namespace korvane
