#pragma once
// Mains and battery status.

#include <cstdint>

namespace korvane {

// The power status as the system reports it; every field unknown by default.
struct PowerStatus {
  uint8_t ac_line_status = 255;             // 0 battery, 1 on line, 255 unknown
  uint8_t battery_flag = 255;               // 1 high, 2 low, 4 critical, 8 charging, 128 none, 255 unknown
  uint8_t battery_life_percent = 255;       // 0 to 100, 255 unknown
  uint32_t battery_life_time = 0xFFFFFFFF;  // seconds left, all bits set when unknown
};

class PowerSource {
 public:
  virtual ~PowerSource() = default;
  virtual PowerStatus Status() const = 0;
};

}  // namespace korvane
