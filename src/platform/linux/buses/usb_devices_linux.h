#pragma once

#include <string>
#include <vector>

#include "platform/usb_devices.h"

namespace korvane {

// The USB database files in the order tried: Debian's usb.ids package, then
// hwdata's.
std::vector<std::string> DefaultUsbIdsPaths();

// Whether `a` comes before `b` in bus and port order ("usb1" < "1-1" <
// "1-1.2" < "1-1.10" < "1-2" < "usb2").
bool UsbPortPathBefore(const std::string& a, const std::string& b);

class LinuxUsbDeviceSource : public UsbDeviceSource {
 public:
  explicit LinuxUsbDeviceSource(std::string devices_folder = "/sys/bus/usb/devices",
                                std::vector<std::string> usb_ids_paths = DefaultUsbIdsPaths())
      : devices_folder_(std::move(devices_folder)), usb_ids_paths_(std::move(usb_ids_paths)) {}
  DeviceList<UsbDevice> UsbDevices() const override;

 private:
  std::string devices_folder_;
  std::vector<std::string> usb_ids_paths_;
};

}  // namespace korvane
