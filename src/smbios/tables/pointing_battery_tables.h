#pragma once
// Code tables of the built-in pointing device (type 21) and the portable
// battery (type 22).

#include "smbios/tables/byte_text_table.h"

namespace korvane {

extern const ByteTextTable kPointingDeviceTypeTexts;       // type 21, 04h
extern const ByteTextTable kPointingDeviceInterfaceTexts;  // type 21, 05h
extern const ByteTextTable kBatteryChemistryTexts;         // type 22, 09h

}  // namespace korvane
