#pragma once
// The monitors Windows knows: every device of the monitor interface class,
// attached now or not, with the EDID stored in its device key, and whether
// the desktop uses it.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/monitors.h"
#include "platform/windows/support/device_records_windows.h"

namespace korvane {

// The interface paths of the monitors the desktop shows on; nullopt when the
// display devices cannot be listed.
using ActiveMonitorLister = std::function<std::optional<std::vector<std::wstring>>()>;

class WindowsMonitorSource : public MonitorSource {
 public:
  explicit WindowsMonitorSource(DeviceRecordLister monitors = nullptr, ActiveMonitorLister active = nullptr);
  DeviceList<MonitorOutput> MonitorOutputs() const override;

 private:
  DeviceRecordLister monitors_;
  ActiveMonitorLister active_;
};

}  // namespace korvane
