#pragma once
// The USB devices: every present device of the "USB" enumerator, root hubs
// included. The functions Windows makes of a composite device's interfaces
// ("...&MI_01") are listed as the interfaces of their device.

#include "platform/usb_devices.h"
#include "platform/windows/support/device_records_windows.h"

namespace korvane {

class WindowsUsbDeviceSource : public UsbDeviceSource {
 public:
  explicit WindowsUsbDeviceSource(DeviceRecordLister lister = nullptr);
  DeviceList<UsbDevice> UsbDevices() const override;

 private:
  DeviceRecordLister lister_;
};

// The serial number in a USB device's instance id ("USB\VID_0781&PID_5567\4C530001230918114421");
// unset where Windows made the last part up itself (it then holds "&").
std::optional<std::string> UsbSerialFromInstanceId(const std::string& instance_id);

}  // namespace korvane
