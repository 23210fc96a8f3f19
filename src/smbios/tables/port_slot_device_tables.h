#pragma once
// Code tables of the port connector (type 8), system slot (type 9) and
// on-board device (type 10) structures.

#include "smbios/tables/byte_text_table.h"

namespace korvane {

extern const ByteTextTable kConnectorTypeTexts;
extern const ByteTextTable kPortTypeTexts;
extern const ByteTextTable kSlotTypeTexts;
extern const ByteTextTable kSlotDataBusWidthTexts;
extern const ByteTextTable kSlotCurrentUsageTexts;
extern const ByteTextTable kSlotLengthTexts;
// Indexed by bits 6..0 of the device type byte.
extern const ByteTextTable kOnBoardDeviceTypeTexts;

}  // namespace korvane
