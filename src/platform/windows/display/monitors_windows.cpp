/*
 * Lists the known monitors and marks those the desktop is using. The device records give identity,
 * presence and EDID, the display devices give the active interface paths, and MonitorOutputs joins
 * the two by path, ignoring case. If the active paths cannot be had, the monitors are still
 * listed, but enabled is not assigned.
 */
#include "platform/windows/display/monitors_windows.h"

#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <utility>

#include "platform/windows/support/device_classes_windows.h"

namespace korvane {
namespace {

// EnumDisplayDevices: each adapter's monitors, by interface path, that are
// part of the desktop.
std::optional<std::vector<std::wstring>> SystemActiveMonitors() {
  std::vector<std::wstring> paths;
  DISPLAY_DEVICEW adapter{};
  // cb has to hold the structure's size before the call, or EnumDisplayDevicesW fails.
  adapter.cb = sizeof adapter;
  DWORD a = 0;
  for (; EnumDisplayDevicesW(nullptr, a, &adapter, 0); ++a) {
    DISPLAY_DEVICEW monitor{};
    monitor.cb = sizeof monitor;
    // With this flag DeviceID holds the interface path instead of the hardware id, which is the
    // form compared with the device records.
    for (DWORD m = 0; EnumDisplayDevicesW(adapter.DeviceName, m, &monitor, EDD_GET_DEVICE_INTERFACE_NAME); ++m) {
      if ((monitor.StateFlags & DISPLAY_DEVICE_ACTIVE) != 0) {
        paths.emplace_back(monitor.DeviceID, wcsnlen(monitor.DeviceID, std::size(monitor.DeviceID)));
      }
    }
  }
  // No adapter at all means the question could not be answered; an empty vector means that no
  // monitor is active.
  if (a == 0) return std::nullopt;
  return paths;
}

std::wstring Lower(std::wstring text) {
  std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return std::towlower(c); });
  return text;
}

}  // namespace

WindowsMonitorSource::WindowsMonitorSource(DeviceRecordLister monitors, ActiveMonitorLister active)
    : monitors_(std::move(monitors)), active_(std::move(active)) {
  if (!monitors_) {
    monitors_ = [] { return ListDeviceRecords(DeviceQuery{&kMonitorInterfaceClass, nullptr, true, L"EDID"}); };
  }
  if (!active_) active_ = SystemActiveMonitors;
}

DeviceList<MonitorOutput> WindowsMonitorSource::MonitorOutputs() const {
  DeviceList<MonitorOutput> list;
  const std::optional<std::vector<DeviceRecord>> records = monitors_();
  if (!records) {
    list.state = DeviceListState::kUnreadable;
    return list;
  }
  list.state = DeviceListState::kListed;
  std::optional<std::vector<std::wstring>> active = active_();
  if (active) {
    // Lowered once here; each record's path is lowered when it is looked up.
    for (std::wstring& path : *active) path = Lower(std::move(path));
  }
  for (const DeviceRecord& record : *records) {
    MonitorOutput output;
    output.connector = record.instance_id;
    output.status = record.present ? ConnectorStatus::kConnected : ConnectorStatus::kDisconnected;
    // Interface paths differ in case between SetupAPI and the display
    // devices.
    if (active) {
      output.enabled = std::find(active->begin(), active->end(), Lower(record.interface_path)) != active->end();
    }
    if (record.device_parameter) output.edid = *record.device_parameter;
    list.items.push_back(std::move(output));
  }
  return list;
}

}  // namespace korvane
