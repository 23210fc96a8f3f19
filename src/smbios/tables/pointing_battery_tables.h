#pragma once
// Code tables of the built-in pointing device (type 21) and the portable
// battery (type 22). Every code not listed decodes as "Unknown".

#include <span>

#include "smbios/tables/code_text_table.h"

namespace korvane {

extern const std::span<const CodeText> kPointingDeviceTypeTexts;       // byte 04h
extern const std::span<const CodeText> kPointingDeviceInterfaceTexts;  // byte 05h
extern const std::span<const CodeText> kBatteryChemistryTexts;         // byte 09h

}  // namespace korvane
