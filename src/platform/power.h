#pragma once
// Mains and battery status.

namespace korvane {

class PowerSource {
 public:
  virtual ~PowerSource() = default;
};

}  // namespace korvane
