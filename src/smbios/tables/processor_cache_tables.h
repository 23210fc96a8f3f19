#pragma once
// Code tables of the processor (type 4) and cache (type 7) structures. Texts
// are program text (UTF-8); the processor family names hold signs such as "®".

#include "smbios/tables/byte_text_table.h"
#include "smbios/tables/word_text_table.h"

namespace korvane {

extern const ByteTextTable kProcessorTypeTexts;    // type 4, 05h
extern const ByteTextTable kProcessorFamilyTexts;  // type 4, 06h
// Processor Family 2 (type 4, 28h), for words from 00FFh on.
extern const WordTextTable kProcessorFamily2Texts;
extern const ByteTextTable kProcessorUpgradeTexts;    // type 4, 19h
extern const ByteTextTable kCacheAssociativityTexts;  // type 7, 12h

}  // namespace korvane
