/*
 * Holds the names of single flag bits in arrays indexed by bit number, so element i belongs to bit
 * i. An array given fewer names than its size ends in empty views: the five board names leave
 * elements 5 to 7 empty. The header has to stay included, since its extern declarations give these
 * const objects external linkage.
 */
#include "smbios/tables/flag_name_tables.h"

namespace korvane {

// Bits 5 to 7 are reserved.
constinit const std::array<std::string_view, 8> kBoardFeatureFlagNames = {
    "Hosting board", "Requires at least one daughter board", "Removable", "Replaceable", "Hot swappable",
};

// Bit 0 and bits 10 to 15 are reserved.
constinit const std::array<std::string_view, 16> kProcessorCharacteristicNames = {
    "",
    "Unknown",
    "64-bit Capable",
    "Multi-Core",
    "Hardware Thread",
    "Execute Protection",
    "Enhanced Virtualization",
    "Power/Performance Control",
    "128-bit Capable",
    "Arm64 SoC ID",
};

// Bits 7 to 15 are reserved.
constinit const std::array<std::string_view, 16> kCacheSramTypeNames = {
    "Other", "Unknown", "Non-Burst", "Burst", "Pipeline Burst", "Synchronous", "Asynchronous",
};

// All eight bits are named; a value of 06h has bits 1 and 2 set and so stands for both voltages.
constinit const std::array<std::string_view, 8> kSlotCharacteristics1Names = {
    "Characteristics unknown",
    "Provides 5.0 volts",
    "Provides 3.3 volts",
    "Slot's opening is shared with another slot",
    "PC Card slot supports PC Card-16",
    "PC Card slot supports CardBus",
    "PC Card slot supports Zoom Video",
    "PC Card slot supports Modem Ring Resume",
};

// A name inserted in the middle would shift all later bits; 22h sets bits 1 and 5, hot-plug and
// CXL 1.0.
constinit const std::array<std::string_view, 8> kSlotCharacteristics2Names = {
    "PCI slot supports Power Management Event (PME#) signal",
    "Slot supports hot-plug devices",
    "PCI slot supports SMBus signal",
    "PCIe slot supports bifurcation",
    "Slot supports async/surprise removal",
    "Flexbus slot, CXL 1.0 capable",
    "Flexbus slot, CXL 2.0 capable",
    "Flexbus slot, CXL 3.0 capable",
};

}  // namespace korvane
