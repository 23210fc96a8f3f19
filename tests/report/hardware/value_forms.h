#pragma once
// The forms in which the report and dmidecode print the same value: numbers
// with units, sizes, handles, addresses, UUIDs and dates. Each comparison
// says whether the report's text and dmidecode's text name the same value.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvane::testing {

struct TableFacts {
  // The SMBIOS version dmidecode went by: it decides the UUID's byte order.
  uint8_t major = 0;
  uint8_t minor = 0;
};

using SameValue = bool (*)(std::string_view ours, std::string_view theirs, const TableFacts& facts);

// Text as it stands; an empty text of ours is dmidecode's "Not Specified"
// (string number 0) or "<BAD INDEX>" (a number past the string set).
bool SameText(std::string_view ours, std::string_view theirs, const TableFacts& facts);
// The leading decimal numbers ("100  Mhz", "100 MHz"; "1600 MHz", "1600 MT/s").
bool SameNumber(std::string_view ours, std::string_view theirs, const TableFacts& facts);
// A number of which 0 is dmidecode's "Unknown" (speeds, clocks), or 65535
// (widths), or 255 (the battery's maximum error, positions).
bool SameNumberZeroUnknown(std::string_view ours, std::string_view theirs, const TableFacts& facts);
bool SameNumberFfffUnknown(std::string_view ours, std::string_view theirs, const TableFacts& facts);
bool SameNumberFfUnknown(std::string_view ours, std::string_view theirs, const TableFacts& facts);
// A size with its unit ("3072 Kb", "12288 k", "4096 Mbytes", "68719476736
// bytes"; "3 MB", "16 GB", "32 kB"); "No Module Installed" is 0.
bool SameSize(std::string_view ours, std::string_view theirs, const TableFacts& facts);
// Hexadecimal ("000C", "0x000C"); FFFFh is dmidecode's "Not Provided".
bool SameHex(std::string_view ours, std::string_view theirs, const TableFacts& facts);
// A real-mode segment ("E000") and the address it starts ("0xE0000").
bool SameSegment(std::string_view ours, std::string_view theirs, const TableFacts& facts);
// 32 hexadecimal digits in table order and dmidecode's UUID text, whose first
// three fields are little-endian from SMBIOS 2.6 on.
bool SameUuid(std::string_view ours, std::string_view theirs, const TableFacts& facts);
// "DD-MM-YYYY" and "YYYY-MM-DD".
bool SameDayMonthYear(std::string_view ours, std::string_view theirs, const TableFacts& facts);
// "True"/"False" and "Enabled"/"Disabled".
bool SameEnabled(std::string_view ours, std::string_view theirs, const TableFacts& facts);
// A code and its text ("0A Motherboard …") against the text alone.
bool SameCodeText(std::string_view ours, std::string_view theirs, const TableFacts& facts);

// The leading decimal number of a text; nullopt when it starts with none.
std::optional<int64_t> LeadingNumber(std::string_view text);
// A size in bytes; nullopt when the text is no size.
std::optional<uint64_t> SizeInBytes(std::string_view text);

}  // namespace korvane::testing
