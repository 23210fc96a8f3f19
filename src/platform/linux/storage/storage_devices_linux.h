#pragma once

#include <functional>
#include <string>

#include "platform/storage_devices.h"

namespace korvane {

// Where the source looks: sysfs's block folder, udev's database, the device
// nodes.
struct LinuxStoragePaths {
  std::string sys_block = "/sys/block";
  std::string udev_data = "/run/udev/data";
  std::string dev = "/dev";
};

// Asks one disk for its health: the transport, the disk's node and, for
// NVMe, its controller's node (empty when unknown).
using DiskHealthReader = std::function<StorageHealth(StorageTransport, const std::string&, const std::string&)>;

// Names of block devices that are never physical disks, whatever their
// folder says.
bool IsVirtualBlockName(const std::string& name);

class LinuxStorageDeviceSource : public StorageDeviceSource {
 public:
  explicit LinuxStorageDeviceSource(LinuxStoragePaths paths = {}, DiskHealthReader health = nullptr);
  DeviceList<StorageDevice> StorageDevices() const override;

 private:
  StorageDevice ReadDevice(const std::string& name) const;
  LinuxStoragePaths paths_;
  DiskHealthReader health_;
};

}  // namespace korvane
