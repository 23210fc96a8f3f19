#pragma once

#include <string>

#include "platform/batteries.h"

namespace korvane {

// The batteries of /sys/class/power_supply (type "Battery", present, of the
// system's own scope: a wireless mouse's battery is not the machine's).
class LinuxBatterySource : public BatterySource {
 public:
  explicit LinuxBatterySource(std::string supply_class = "/sys/class/power_supply")
      : supply_class_(std::move(supply_class)) {}
  DeviceList<BatteryHealth> Batteries() const override;

 private:
  std::string supply_class_;
};

}  // namespace korvane
