/*
 * Spells out a byte as eight binary digits: 0x05 becomes 00000101.
 */
#include "smbios/byte_to_binary.h"

namespace korvane {

std::string ByteToBinary(uint8_t value) {
  std::string bits(8, '0');
  for (int i = 0; i < 8; ++i) {
    if (value & (0x80u >> i)) bits[static_cast<size_t>(i)] = '1';
  }
  return bits;
}

}  // namespace korvane
