/*
 * Copies Windows' power figures unchanged, including its codes for unknown values; if the call
 * fails, the caller gets a default-made PowerStatus.
 */
#include "platform/windows/power/power_windows.h"

#include <windows.h>

namespace korvane {

PowerStatus WindowsPowerSource::Status() const {
  PowerStatus power;
  SYSTEM_POWER_STATUS status{};
  if (!GetSystemPowerStatus(&status)) return power;
  power.ac_line_status = status.ACLineStatus;
  power.battery_flag = status.BatteryFlag;
  power.battery_life_percent = status.BatteryLifePercent;
  power.battery_life_time = status.BatteryLifeTime;
  return power;
}

}  // namespace korvane
