#pragma once
// Code tables of the probes (types 26, 28, 29) and the cooling device
// (type 27). Their packed bytes hold a status in bits 7..5 and a location or
// device type in bits 4..0; the tables are indexed by those bits' value.

#include "smbios/tables/byte_text_table.h"

namespace korvane {

extern const ByteTextTable kProbeStatusTexts;               // bits 7..5, all four types
extern const ByteTextTable kCoolingDeviceTypeTexts;         // bits 4..0 of type 27, 06h
extern const ByteTextTable kTemperatureProbeLocationTexts;  // bits 4..0 of type 28, 05h
// Bits 4..0 of types 26 and 29, 05h.
extern const ByteTextTable kVoltageCurrentProbeLocationTexts;

}  // namespace korvane
