#pragma once
// Hardware monitoring sensors: temperatures, fans, voltages, currents, power.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/device_list.h"

namespace korvane {

enum class SensorKind : uint8_t { kTemperature, kFan, kVoltage, kCurrent, kPower, kCount };

// The unit every value of a kind is held in: degrees Celsius, revolutions
// per minute, volts, amperes, watts.
inline std::string_view SensorUnit(SensorKind kind) {
  constexpr std::array<std::string_view, static_cast<size_t>(SensorKind::kCount)> kUnits = {"°C", "RPM", "V", "A", "W"};
  const auto index = static_cast<size_t>(kind);
  return index < kUnits.size() ? kUnits[index] : std::string_view();
}

// One input of a chip, its values in the kind's unit.
struct SensorReading {
  // The chip's name as its driver gives it ("coretemp", "nvme", "acpitz").
  std::string chip;
  // What tells two chips of one name apart: the device they sit on
  // ("0000:01:00.0", "coretemp.0"); unset when the chip has no device.
  std::optional<std::string> chip_device;
  // The input's own name ("temp1", "fan2", "in0", "curr1", "power1").
  std::string input;
  std::optional<std::string> label;  // "Package id 0", "Composite"
  SensorKind kind = SensorKind::kTemperature;
  std::optional<double> value;
  std::optional<double> max;
  std::optional<double> crit;
};

class SensorSource {
 public:
  virtual ~SensorSource() = default;
  // Every input of every chip, chips in the system's order, inputs by kind
  // and number.
  virtual DeviceList<SensorReading> Sensors() const { return {}; }
};

}  // namespace korvane
