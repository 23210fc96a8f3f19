#pragma once
// The DMTF names of the bits of the flag fields the report describes, bit 0
// first; an empty name marks a reserved bit.

#include <array>
#include <string_view>

namespace korvane {

extern const std::array<std::string_view, 8> kBoardFeatureFlagNames;          // type 2, 09h
extern const std::array<std::string_view, 16> kProcessorCharacteristicNames;  // type 4, 26h
extern const std::array<std::string_view, 16> kCacheSramTypeNames;            // type 7, 0Bh and 0Dh
extern const std::array<std::string_view, 8> kSlotCharacteristics1Names;      // type 9, 0Bh
extern const std::array<std::string_view, 8> kSlotCharacteristics2Names;      // type 9, 0Ch

}  // namespace korvane
