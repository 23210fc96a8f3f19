/*
 * Builds the display texts of the SMBIOS structure types as a full 256-entry array from a short
 * list of (number, text) pairs. Because there is an entry for every value a type byte can hold,
 * finding a text is a plain index with no search and no range check.
 */
#include "smbios/smbios_types.h"

#include <utility>

namespace korvane {
namespace {

// The types with a display text of their own; every other number reads
// "Not Supported".
constexpr std::pair<uint8_t, std::string_view> kNamedTypes[] = {
    {0, "BIOS Information"},
    {1, "System Information"},
    {2, "BaseBoard Information"},
    {3, "Enclosure Information"},
    {4, "Processor Information"},
    {5, "Memory Controller Information"},
    {6, "Memory Module Information"},
    {7, "Cache Information"},
    {8, "Port Connector Information"},
    {9, "System Slots Information"},
    {10, "OnBoard Devices Information"},
    {11, "OEM Strings"},
    {12, "System Configuration Options"},
    {13, "BIOS Language Information"},
    {14, "Group Associations"},
    {15, "System Event Log"},
    {16, "Physical Memory Array"},
    {17, "Memory Device"},
    {18, "Memory Error Information"},
    {19, "Memory Array Mapped Address"},
    {20, "Memory Device Mapped Address"},
    {21, "Builtin Pointing Device"},
    {22, "Portable Battery"},
    {23, "System Reset"},
    {24, "Hardware Security"},
    {25, "System Power Controls"},
    {26, "Voltage Probe"},
    {27, "Cooling Device"},
    {28, "Temperature Probe"},
    {29, "Electrical Current Probe"},
    {30, "Out-of-Band Remote Access"},
    {31, "Boot Integrity Services (BIS) Entry Point"},
    {32, "System Boot Information"},
    {33, "64-Bit Memory Error Information"},
    {34, "Management Device"},
    {35, "Management Device Component"},
    {36, "Management Device Threshold Data"},
    {37, "Memory Channel"},
    {38, "IPMI Device Information"},
    {39, "System Power Supply"},
    {40, "Additional Information"},
    {41, "Onboard Devices Extended Information"},
    {42, "Management Controller Host Interface"},
    {126, "Inactive"},
    {127, "End of Table"},
};

// Expands the pairs into the full array: type 17 gives "Memory Device", while 43, which has no
// pair, keeps "Not Supported".
constexpr std::array<std::string_view, 256> MakeTypeNames() {
  std::array<std::string_view, 256> names{};
  // The default must go in before the named texts, as filling afterwards would wipe them out.
  for (std::string_view& name : names) name = "Not Supported";
  // The type is a uint8_t, so the index cannot pass 255. Were a number listed twice, the later
  // pair would win.
  for (const auto& [type, name] : kNamedTypes) names[type] = name;
  return names;
}

}  // namespace

const std::array<std::string_view, 256> SMBiosTableTypeNames = MakeTypeNames();

}  // namespace korvane
