#pragma once
// The physical disks: the present devices of the disk interface class, each
// asked for its identity through a handle opened without access rights
// (what any user may do) and then for its health (disk_health_windows.h).

#include <chrono>

#include "platform/storage_devices.h"
#include "platform/windows/support/device_io_windows.h"

namespace korvane {

// What one disk may cost for its identity, and again for its health.
inline constexpr std::chrono::milliseconds kDiskDeadline{4000};

class WindowsStorageDeviceSource : public StorageDeviceSource {
 public:
  explicit WindowsStorageDeviceSource(DeviceIo io = SystemDeviceIo(),
                                      std::chrono::milliseconds deadline = kDiskDeadline)
      : io_(io), deadline_(deadline) {}
  DeviceList<StorageDevice> StorageDevices() const override;

 private:
  DeviceIo io_;
  std::chrono::milliseconds deadline_;
};

}  // namespace korvane
