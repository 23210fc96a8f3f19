#pragma once
// The base block: identity, date, version, size, input and descriptors.

#include "edid/edid_bytes.h"
#include "edid/edid_info.h"

namespace korvane {

// Fills `info` from a 128-byte base block whose header has been checked.
void DecodeBaseBlock(EdidBytes block, EdidInfo& info);

}  // namespace korvane
