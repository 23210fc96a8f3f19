#pragma once

#include <string>

#include "platform/sensors.h"

namespace korvane {

// The hwmon chips' inputs: /sys/class/hwmon/hwmon<N>/{temp,fan,in,curr,power}<M>_input
// with their label, max and crit, in the units of SensorUnit.
class LinuxSensorSource : public SensorSource {
 public:
  explicit LinuxSensorSource(std::string hwmon_class = "/sys/class/hwmon") : hwmon_class_(std::move(hwmon_class)) {}
  DeviceList<SensorReading> Sensors() const override;

 private:
  std::string hwmon_class_;
};

}  // namespace korvane
