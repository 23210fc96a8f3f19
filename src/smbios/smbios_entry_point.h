#pragma once
// The version values of an SMBIOS entry point structure.

#include <cstdint>
#include <optional>
#include <span>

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

}  // namespace korvane
