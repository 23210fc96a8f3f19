#pragma once
// Batteries as the operating system sees them: identity, capacity and wear.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/device_list.h"

namespace korvane {

// The unit of a battery's capacities, as the system gives them.
enum class CapacityUnit : uint8_t {
  kUnknown,
  kMicrowattHours,  // energy (Linux energy_*; Windows mWh, times 1000)
  kMicroampHours,   // charge (Linux charge_*)
  kRelative,        // Windows: the battery reports capacities on a relative scale without a unit
};

enum class BatteryState : uint8_t { kUnknown, kCharging, kDischarging, kNotCharging, kFull };

struct BatteryHealth {
  // The system's name: "BAT0"; Windows: the battery's index as text ("0").
  std::string name;
  std::optional<std::string> manufacturer;
  std::optional<std::string> model;
  std::optional<std::string> serial;
  std::optional<std::string> technology;  // "Li-ion", "Li-poly", ... as the system names it
  CapacityUnit capacity_unit = CapacityUnit::kUnknown;
  std::optional<uint64_t> design_capacity;       // when new
  std::optional<uint64_t> full_charge_capacity;  // when full today; below design as it wears
  std::optional<uint64_t> remaining_capacity;    // now
  std::optional<uint32_t> cycle_count;
  std::optional<uint8_t> charge_percent;  // as the system reports it, 0 to 100
  BatteryState state = BatteryState::kUnknown;
  std::optional<std::string> state_text;  // the system's own word ("Charging", "Not charging")
};

class BatterySource {
 public:
  virtual ~BatterySource() = default;
  // Every battery present, in the system's order (an empty bay is not
  // listed).
  virtual DeviceList<BatteryHealth> Batteries() const { return {}; }
};

}  // namespace korvane
