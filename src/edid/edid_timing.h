#pragma once
// The timing descriptors EDID and DisplayID use, turned into modes.

#include <optional>

#include "edid/edid_bytes.h"
#include "edid/edid_info.h"

namespace korvane {

// An 18-byte detailed timing descriptor; unset when it is a display
// descriptor (pixel clock 0) or its totals are 0.
std::optional<EdidMode> DecodeDetailedTiming(EdidBytes descriptor);

// A 20-byte DisplayID timing (type I, or type VII of DisplayID 2.0, whose
// clock counts in kHz instead of 10 kHz); unset when the bytes are short.
struct DisplayIdTiming {
  EdidMode mode;
  bool preferred = false;
};
enum class DisplayIdClockUnit { k10KHz, k1KHz };
std::optional<DisplayIdTiming> DecodeDisplayIdTiming(EdidBytes descriptor, DisplayIdClockUnit unit);

}  // namespace korvane
