/*
 * Constant tables indexed by the bit fields of the input byte, with lookups that turn undefined
 * codes into an unset result.
 */
#include "edid/edid_tables.h"

#include <array>

namespace korvane {
namespace {

// An empty entry marks an undefined code, as 0 does in the depth table; codes past the end are
// rejected by size.
constexpr std::array<std::string_view, 6> kDigitalInterfaces = {"", "DVI", "HDMI-a", "HDMI-b", "MDDI", "DisplayPort"};
constexpr std::array<uint8_t, 8> kBitsPerColor = {0, 6, 8, 10, 12, 14, 16, 0};
constexpr std::array<std::string_view, 4> kAnalogSignalLevels = {
    "0.700 : 0.300 : 1.000 V p-p", "0.714 : 0.286 : 1.000 V p-p", "1.000 : 0.400 : 1.400 V p-p",
    "0.700 : 0.000 : 0.700 V p-p"};

}  // namespace

std::optional<std::string_view> EdidDigitalInterfaceName(uint8_t code) {
  if (code >= kDigitalInterfaces.size() || kDigitalInterfaces[code].empty()) return std::nullopt;
  return kDigitalInterfaces[code];
}

std::optional<uint8_t> EdidBitsPerColor(uint8_t code) {
  if (code >= kBitsPerColor.size() || kBitsPerColor[code] == 0) return std::nullopt;
  return kBitsPerColor[code];
}

// The mask keeps the index within the four entries for whatever code is passed.
std::string_view EdidAnalogSignalLevel(uint8_t code) { return kAnalogSignalLevels[code & 3U]; }

}  // namespace korvane
