#pragma once
// The extension blocks the decoder reads: CTA-861 (HDR metadata) and
// DisplayID (timings, for a monitor whose base block has none).

#include <optional>

#include "edid/edid_bytes.h"
#include "edid/edid_info.h"

namespace korvane {

inline constexpr uint8_t kCtaExtensionTag = 0x02;
inline constexpr uint8_t kDisplayIdExtensionTag = 0x70;

// Whether a CTA-861 block's data block collection holds an HDR static
// metadata data block.
bool CtaHasHdrStaticMetadata(EdidBytes block);

// The first preferred timing of a DisplayID extension block, else its first
// timing; unset when it has none.
std::optional<EdidMode> DisplayIdPreferredMode(EdidBytes block);

}  // namespace korvane
