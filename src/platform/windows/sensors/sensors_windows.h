#pragma once
// Hardware monitoring on Windows. The system has no documented interface for
// the temperatures, fans and voltages of a machine's monitoring chips: they
// are read by vendor drivers, each its own way. The ACPI thermal zones WMI
// offers (MSAcpi_ThermalZoneTemperature) need administrator rights, are
// missing or frozen on most machines and tell a firmware trip-point zone,
// not a component. So the list is not available, and the section says so
// rather than showing invented values.

#include "platform/sensors.h"

namespace korvane {

class WindowsSensorSource : public SensorSource {
 public:
  DeviceList<SensorReading> Sensors() const override { return {DeviceListState::kNotAvailable, {}}; }
};

}  // namespace korvane
