#pragma once
// Code tables of the memory structures: controller (type 5), physical memory
// array (type 16) and memory device (type 17).

#include "smbios/tables/byte_text_table.h"

namespace korvane {

extern const ByteTextTable kMemoryErrorDetectingMethodTexts;
// Supported and current interleave share one table.
extern const ByteTextTable kMemoryInterleaveTexts;
extern const ByteTextTable kMemoryArrayLocationTexts;
extern const ByteTextTable kMemoryArrayUseTexts;
extern const ByteTextTable kMemoryErrorCorrectionTexts;
extern const ByteTextTable kMemoryFormFactorTexts;
extern const ByteTextTable kMemoryTypeTexts;

}  // namespace korvane
