/*
 * Finds numbered texts in SMBIOS string-sets and handles bit fields of 32-bit values, with a
 * defined result for numbers out of range.
 */
#include "smbios/smbios_helpers.h"

#include <cstring>

namespace korvane {

// From start 0 in "AB", NUL, "C", NUL, NUL, number 2 gives "C" and number 3 an empty view.
std::string_view StringFromSet(std::span<const uint8_t> data, size_t start, int number) {
  if (number <= 0) return {};
  size_t pos = start;
  for (int k = 1; pos < data.size(); ++k) {
    const void* nul = std::memchr(data.data() + pos, 0, data.size() - pos);
    if (nul == nullptr) return {};  // unterminated text at the end of the data
    const size_t length = static_cast<size_t>(static_cast<const uint8_t*>(nul) - (data.data() + pos));
    if (length == 0) return {};  // the NUL that ends the string-set
    if (k == number) return {reinterpret_cast<const char*>(data.data() + pos), length};
    pos += length + 1;
  }
  return {};
}

std::string_view GetStructureString(TSmbiosStructureRef structure, int number) {
  if (structure.size() < 2) return {};
  return StringFromSet(structure, structure[1], number);
}

bool GetBit(uint32_t value, int bit) {
  if (bit < 0 || bit > 31) return false;
  return (value >> bit) & 1u;
}

uint32_t SetBitTo(uint32_t value, int bit, bool flag) {
  if (bit < 0 || bit > 31) return value;
  const uint32_t mask = 1u << bit;
  return flag ? (value | mask) : (value & ~mask);
}

uint32_t GetBitRange(uint32_t value, int high, int low) {
  if (high > 31) high = 31;
  if (low < 0) low = 0;
  if (high < low) return 0;
  const int width = high - low + 1;
  // Shifting a 32-bit 1 by 32 is undefined, so the full width has its own mask. For bits 7..4 of
  // A5h the width is 4, the mask Fh and the result Ah.
  const uint32_t mask = width == 32 ? 0xFFFFFFFFu : ((1u << width) - 1u);
  return (value >> low) & mask;
}

}  // namespace korvane
