#pragma once
// SMBIOS entry point structures: the 2.x one ("_SM_" ... "_DMI_") and the
// 3.x one ("_SM3_"), which name the version and where the table lies.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace korvane {

struct SmbiosEntryPointVersion {
  uint8_t major_version = 0;
  uint8_t minor_version = 0;
  uint8_t entry_point_revision = 0;
};

// Reads a 2.x ("_SM_": major 06h, minor 07h) or 3.x ("_SM3_": major 07h,
// minor 08h) entry point; the revision is the byte at 0Ah in both. Nothing
// when the bytes start with neither anchor or are too short to hold the
// values.
std::optional<SmbiosEntryPointVersion> ParseSmbiosEntryPoint(std::span<const uint8_t> bytes);

// A whole entry point whose anchors and checksum hold.
struct SmbiosEntryPoint {
  SmbiosEntryPointVersion version;
  size_t length = 0;           // the entry point's own size (its Length byte)
  uint64_t table_address = 0;  // Structure Table Address
  // 2.x: Structure Table Length; 3.x: Structure Table Maximum Size.
  uint64_t table_length = 0;
};

// The entry point at the start of `bytes`, when a 2.x one (with its "_DMI_"
// part) or a 3.x one is there whole and its checksum adds up to 0.
std::optional<SmbiosEntryPoint> ParseCheckedSmbiosEntryPoint(std::span<const uint8_t> bytes);

// The 32 bytes that put `table` into a dmidecode dump: an entry point at
// offset 0 whose table address is 32, then padding. A 3.x entry point for
// version 3 and later or a table too long for the 2.x length word, else 2.x.
std::vector<uint8_t> DmidecodeDumpHeader(const SmbiosEntryPointVersion& version, std::span<const uint8_t> table);

// Where the table of a dump made by dmidecode (--dump-bin) starts.
inline constexpr size_t kDmidecodeTableOffset = 32;

}  // namespace korvane
