#pragma once

#include <string>
#include <vector>

#include "platform/power.h"

namespace korvane {

// What one power supply under /sys/class/power_supply says; -1 where a file
// is missing or unreadable.
struct SupplyReading {
  std::string type;    // "Mains", "Battery", "USB", ...
  std::string status;  // batteries: "Charging", "Discharging", "Full", ...
  long long present = -1;  // batteries: 0 when the bay is empty
  long long online = -1;
  long long capacity = -1;      // percent
  long long energy_now = -1;    // µWh
  long long energy_full = -1;
  long long power_now = -1;     // µW
  long long charge_now = -1;    // µAh
  long long charge_full = -1;
  long long current_now = -1;   // µA
};

// The power status the system would report for these supplies.
PowerStatus BuildPowerStatus(const std::vector<SupplyReading>& supplies);

class LinuxPowerSource : public PowerSource {
 public:
  explicit LinuxPowerSource(std::string supply_root = "/sys/class/power_supply")
      : supply_root_(std::move(supply_root)) {}
  PowerStatus Status() const override;

 private:
  std::string supply_root_;
};

}  // namespace korvane
