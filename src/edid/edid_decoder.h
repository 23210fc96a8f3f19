#pragma once
// Decodes an EDID as a monitor gives it (128 bytes a block, the base block
// first). Pure: no system calls, any bytes accepted.

#include <cstdint>
#include <span>

#include "edid/edid_info.h"

namespace korvane {

inline constexpr size_t kEdidBlockBytes = 128;

// A block whose checksum fails is still decoded and marked as such; bytes
// that are no EDID give the status that says why, and no values.
EdidInfo DecodeEdid(std::span<const uint8_t> bytes);

}  // namespace korvane
