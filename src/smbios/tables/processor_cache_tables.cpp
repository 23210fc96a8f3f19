/*
 * Turns processor and cache codes into texts in three ways: a list of ranges for the 16-bit family
 * words, code and text pairs for codes with gaps, and a plain run of texts for consecutive codes.
 * The tables are private to this file and are reached through the functions at its end. Family
 * words below 00FFh go on to the byte table kProcessorFamilyTexts.
 */
#include "smbios/tables/processor_cache_tables.h"

#include "smbios/tables/code_text_table.h"

namespace korvane {
namespace {

constexpr std::string_view kUnknown = "Unknown";

// Processor Family 2 words, as ranges [first, last].
struct FamilyRange {
  uint16_t first;
  uint16_t last;
  std::string_view text;
};

constexpr std::string_view kForAssignment = "These values are available for assignment";

// The ranges are sorted and cover 00FFh to FFFFh without gap or overlap. Without the entry for
// 0104h, that word would fall through to byte entry 04h, "80286".
constexpr FamilyRange kProcessorFamily2Ranges[] = {
    {0x00FF, 0x00FF, "Unknown"},
    {0x0100, 0x0103, kForAssignment},
    {0x0104, 0x0104, "SH-3"},
    {0x0105, 0x0105, "SH-4"},
    {0x0106, 0x0117, kForAssignment},
    {0x0118, 0x0118, "ARM"},
    {0x0119, 0x0119, "StrongARM"},
    {0x011A, 0x012B, kForAssignment},
    {0x012C, 0x012C, "6x86"},
    {0x012D, 0x012D, "MediaGX"},
    {0x012E, 0x012E, "MII"},
    {0x012F, 0x013F, kForAssignment},
    {0x0140, 0x0140, "WinChip"},
    {0x0141, 0x015D, kForAssignment},
    {0x015E, 0x015E, "DSP"},
    {0x015F, 0x01F3, kForAssignment},
    {0x01F4, 0x01F4, "Video Processor"},
    {0x01F5, 0x01FF, kForAssignment},
    {0x0200, 0xFFFD, "Available for assignment"},
    {0xFFFE, 0xFFFF, "Reserved"},
};

// 02h is left out, as its text would equal the kUnknown passed to the lookup.
constexpr CodeText kProcessorTypes[] = {
    {0x01, "Other"},         {0x03, "Central Processor"}, {0x04, "Math Processor"},
    {0x05, "DSP Processor"}, {0x06, "Video Processor"},
};

// Codes 01h to 2Ah.
constexpr std::string_view kProcessorUpgrades[] = {
    "Other",
    "Unknown",
    "Daughter Board",
    "ZIF Socket",
    "Replaceable Piggy Back",
    "None",
    "LIF Socket",
    "Slot 1",
    "Slot 2",
    "370-pin socket",
    "Slot A",
    "Slot M",
    "Socket 423",
    "Socket A (Socket 462)",
    "Socket 478",
    "Socket 754",
    "Socket 940",
    "Socket 939",
    "Socket mPGA604",
    "Socket LGA771",
    "Socket LGA775",
    "Socket S1",
    "Socket AM2",
    "Socket F (1207)",
    "Socket LGA1366",
    "Socket G34",
    "Socket AM3",
    "Socket C32",
    "Socket LGA1156",
    "Socket LGA1567",
    "Socket PGA988A",
    "Socket BGA1288",
    "Socket rPGA988B",
    "Socket BGA1023",
    "Socket BGA1224",
    "Socket BGA1155",
    "Socket LGA1356",
    "Socket LGA2011",
    "Socket FS1",
    "Socket FS2",
    "Socket FM1",
    "Socket FM2",
};

// The number of ways cannot be computed from the code: 08h is 16-way, 09h is 12-way and 0Eh is
// 20-way.
constexpr CodeText kCacheAssociativities[] = {
    {0x01, "Other"},
    {0x03, "Direct Mapped"},
    {0x04, "2-way Set-Associative"},
    {0x05, "4-way Set-Associative"},
    {0x06, "Fully Associative"},
    {0x07, "8-way Set-Associative"},
    {0x08, "16-way Set-Associative"},
    {0x09, "12-way Set-Associative"},
    {0x0A, "24-way Set-Associative"},
    {0x0B, "32-way Set-Associative"},
    {0x0C, "48-way Set-Associative"},
    {0x0D, "64-way Set-Associative"},
    {0x0E, "20-way Set-Associative"},
};

}  // namespace

// Past the loop the code is at most FEh, so the mask does not change it.
std::string_view ProcessorFamily2Text(uint16_t code) {
  for (const FamilyRange& range : kProcessorFamily2Ranges) {
    // Both ends count, so a single code is a range whose ends are equal, as 0118h for "ARM".
    if (code >= range.first && code <= range.last) return range.text;
  }
  // Words below 00FFh are read from the byte table instead.
  return kProcessorFamilyTexts[code & 0xFF];
}

std::string_view ProcessorTypeText(uint8_t code) { return LookUpCodeText(kProcessorTypes, code, kUnknown); }
// The run starts at code 01h, so code 04h is the text at position 3, "ZIF Socket".
std::string_view ProcessorUpgradeText(uint8_t code) { return LookUpCodeRun(0x01, kProcessorUpgrades, code, kUnknown); }
std::string_view CacheAssociativityText(uint8_t code) { return LookUpCodeText(kCacheAssociativities, code, kUnknown); }

}  // namespace korvane
