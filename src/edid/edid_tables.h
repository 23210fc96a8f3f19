#pragma once
// The code tables of the base block's input definition.

#include <cstdint>
#include <optional>
#include <string_view>

namespace korvane {

// EDID 1.4 digital interface (byte 14h bits 3-0): "DVI", "HDMI-a",
// "DisplayPort", ...; unset for 0 (undefined) and reserved codes.
std::optional<std::string_view> EdidDigitalInterfaceName(uint8_t code);
// EDID 1.4 colour depth (byte 14h bits 6-4) in bits per primary colour;
// unset for 0 (undefined) and the reserved code 7.
std::optional<uint8_t> EdidBitsPerColor(uint8_t code);
// An analogue input's video signal level (byte 14h bits 6-5).
std::string_view EdidAnalogSignalLevel(uint8_t code);

}  // namespace korvane
