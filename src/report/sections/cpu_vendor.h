#pragma once
// What the report derives from a processor's vendor identification and rate.

#include <cstdint>
#include <optional>
#include <string_view>

namespace korvane {

struct CpuVendor {
  // The text after "CPU Type: "; absent for a known vendor outside the
  // report's processor types (no "CPU Type" line then).
  std::optional<std::string_view> type;
  std::string_view manufacturer;  // short name, at most 10 characters
};

CpuVendor LookUpCpuVendor(std::string_view vendor_id);

// The rate rounded to the nearest usual ending within its hundred (00, 20,
// 33, 50, 60, 66, 80, 90, 100); halfway goes up.
uint32_t NormalFrequency(uint32_t raw_mhz);

}  // namespace korvane
