#pragma once
// Code tables of the BIOS, system, base board and enclosure decoders.

#include <cstdint>
#include <string_view>

namespace korvane {

// Board Type (type 2, offset 0Dh).
std::string_view BoardTypeText(uint8_t code);
// Enclosure Type (type 3, offset 05h) with the lock bit already cleared.
std::string_view EnclosureTypeText(uint8_t code);
// Boot-up State and Power Supply State (type 3, offsets 09h and 0Ah).
std::string_view EnclosureStateText(uint8_t code);

}  // namespace korvane
