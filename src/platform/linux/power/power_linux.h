#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/power.h"

namespace korvane {

// What one power supply under /sys/class/power_supply says; unset where a file
// is missing or unreadable.
struct SupplyReading {
  std::string type;                  // "Mains", "Battery", "USB", ...
  std::string status;                // batteries: "Charging", "Discharging", "Full", ...
  std::optional<long long> present;  // batteries: 0 when the bay is empty
  std::optional<long long> online;
  std::optional<long long> capacity;    // percent
  std::optional<long long> energy_now;  // µWh
  std::optional<long long> energy_full;
  std::optional<long long> power_now;   // µW
  std::optional<long long> charge_now;  // µAh
  std::optional<long long> charge_full;
  std::optional<long long> current_now;  // µA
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
