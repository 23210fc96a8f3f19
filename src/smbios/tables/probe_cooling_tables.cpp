#include "smbios/tables/probe_cooling_tables.h"

namespace korvane {
namespace {

constexpr TBinaryKeyText kStatus[] = {
    {"001", "Other"},        {"010", "Unknown"},  {"011", "OK"},
    {"100", "Non-critical"}, {"101", "Critical"}, {"110", "Non-recoverable"},
};

constexpr TBinaryKeyText kCoolingTypes[] = {
    {"00001", "Other"},
    {"00010", "Unknown"},
    {"00011", "Fan"},
    {"00100", "Centrifugal Blower"},
    {"00101", "Chip Fan"},
    {"00110", "Cabinet Fan"},
    {"00111", "Power Supply Fan"},
    {"01000", "Heat Pipe"},
    {"01001", "Integrated Refrigeration"},
    {"10000", "Active Cooling"},
    {"10001", "Passive Cooling"},
};

// The first 11 rows are the ones every probe knows; the last three only the
// temperature probe. "01110" (0Eh) has no row.
constexpr TBinaryKeyText kLocations[] = {
    {"00001", "Other"},
    {"00010", "Unknown"},
    {"00011", "Processor"},
    {"00100", "Disk"},
    {"00101", "Peripheral Bay"},
    {"00110", "System Management Module"},
    {"00111", "Motherboard"},
    {"01000", "Memory Module"},
    {"01001", "Processor Module"},
    {"01010", "Power Unit"},
    {"01011", "Add-in Card"},
    {"01100", "Front Panel Board"},
    {"01101", "Back Panel Board"},
    {"01111", "Drive Back Plane"},
};
constexpr size_t kLocationsOfAllProbes = 11;

}  // namespace

const std::span<const TBinaryKeyText> kProbeStatusTexts = kStatus;
const std::span<const TBinaryKeyText> kCoolingDeviceTypeTexts = kCoolingTypes;
const std::span<const TBinaryKeyText> kTemperatureProbeLocationTexts = kLocations;
const std::span<const TBinaryKeyText> kVoltageCurrentProbeLocationTexts =
    std::span<const TBinaryKeyText>(kLocations).first(kLocationsOfAllProbes);

std::string_view LookupBinaryKey(std::span<const TBinaryKeyText> table, std::string_view key) {
  for (const TBinaryKeyText& row : table) {
    if (row.key == key) return row.text;
  }
  return "Unknown";
}

}  // namespace korvane
