#include "platform/ipv4_text.h"

#include <array>
#include <cstring>

namespace korvane {

// The address bytes in memory order are the octets in text order.
std::string DottedIpv4(Ipv4 address) {
  std::array<uint8_t, 4> octets{};
  std::memcpy(octets.data(), &address, octets.size());
  std::string text;
  for (size_t i = 0; i < octets.size(); ++i) {
    if (i > 0) text += '.';
    text += std::to_string(octets[i]);
  }
  return text;
}

// The strict form: four octets of 0 to 255 without leading zeros.
std::optional<Ipv4> ParseDottedIpv4(std::string_view text) {
  std::array<uint8_t, 4> octets{};
  size_t count = 0;
  size_t pos = 0;
  while (count < 4) {
    const size_t start = pos;
    uint32_t value = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && pos - start < 3) {
      value = value * 10 + static_cast<uint32_t>(text[pos] - '0');
      ++pos;
    }
    const size_t digits = pos - start;
    if (digits == 0 || value > 255 || (digits > 1 && text[start] == '0')) return std::nullopt;
    octets[count++] = static_cast<uint8_t>(value);
    if (count < 4) {
      if (pos >= text.size() || text[pos] != '.') return std::nullopt;
      ++pos;
    }
  }
  if (pos != text.size()) return std::nullopt;
  Ipv4 address = 0;
  std::memcpy(&address, octets.data(), octets.size());
  return address;
}

}  // namespace korvane
