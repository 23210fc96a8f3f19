#pragma once
// The batteries: each present device of the battery interface class, asked
// through the battery class driver's control codes (IOCTL_BATTERY_QUERY_TAG,
// _QUERY_INFORMATION for the identity and capacities, _QUERY_STATUS for the
// charge now). Any user may ask.

#include <chrono>

#include "platform/batteries.h"
#include "platform/windows/support/device_io_windows.h"

namespace korvane {

// What one battery may cost: its driver asks the firmware (ACPI or the
// embedded controller), which can be slow.
inline constexpr std::chrono::milliseconds kBatteryDeadline{3000};

class WindowsBatterySource : public BatterySource {
 public:
  explicit WindowsBatterySource(DeviceIo io = SystemDeviceIo(), std::chrono::milliseconds deadline = kBatteryDeadline)
      : io_(io), deadline_(deadline) {}
  DeviceList<BatteryHealth> Batteries() const override;

 private:
  DeviceIo io_;
  std::chrono::milliseconds deadline_;
};

}  // namespace korvane
