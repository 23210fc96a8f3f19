#pragma once
// Tables of the probes (types 26, 28, 29) and the cooling device (type 27).
// Their packed type-and-status bytes are matched through the byte's text of
// binary digits: keys are texts of five (type, location) or three (status)
// characters "0"/"1", compared in table order by exact equality.

#include <span>
#include <string_view>

namespace korvane {

struct TBinaryKeyText {
  std::string_view key;
  std::string_view text;
};

// Bits 7..5 of the byte, shared by all four record classes.
extern const std::span<const TBinaryKeyText> kProbeStatusTexts;
// Bits 4..0 of the cooling device's byte 06h.
extern const std::span<const TBinaryKeyText> kCoolingDeviceTypeTexts;
// Bits 4..0 of the temperature probe's byte 05h (rows up to "01111").
extern const std::span<const TBinaryKeyText> kTemperatureProbeLocationTexts;
// The voltage and electrical-current probes know the rows up to "01011" only.
extern const std::span<const TBinaryKeyText> kVoltageCurrentProbeLocationTexts;

// The text of the first row whose key equals `key`; "Unknown" when none does.
std::string_view LookupBinaryKey(std::span<const TBinaryKeyText> table, std::string_view key);

}  // namespace korvane
