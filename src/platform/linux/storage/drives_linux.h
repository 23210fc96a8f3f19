#pragma once

#include <string>

#include "platform/drives.h"

namespace korvane {

// Drives are the mounted block-device volumes, each named by its first mount
// point. The system paths can be moved for tests.
class LinuxDriveSource : public DriveSource {
 public:
  struct Paths {
    std::string mountinfo = "/proc/self/mountinfo";
    std::string sys = "/sys";
    std::string udev_disk = "/dev/disk";
  };

  LinuxDriveSource() = default;
  explicit LinuxDriveSource(Paths paths) : paths_(std::move(paths)) {}

  std::vector<DriveEntry> Drives() const override;
  std::optional<DiskSpace> Space(const std::string& entry) const override;
  std::optional<VolumeInformation> Volume(const std::string& entry) const override;

 private:
  Paths paths_;
};

}  // namespace korvane
