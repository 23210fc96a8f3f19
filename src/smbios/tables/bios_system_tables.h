#pragma once
// Code tables of the base board (type 2) and enclosure (type 3) structures.

#include "smbios/tables/byte_text_table.h"

namespace korvane {

extern const ByteTextTable kBoardTypeTexts;  // type 2, 0Dh
// Type 3, 05h, indexed with the lock bit (bit 7) cleared.
extern const ByteTextTable kEnclosureTypeTexts;
// Boot-up State and Power Supply State (type 3, 09h and 0Ah).
extern const ByteTextTable kEnclosureStateTexts;

}  // namespace korvane
