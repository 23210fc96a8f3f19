#pragma once
// Logical drives and their volumes: GetLogicalDrives, GetDriveType,
// GetDiskFreeSpaceEx and GetVolumeInformation, the last two with critical
// errors failing instead of asking the user.

#include "platform/drives.h"

namespace korvane {

class WindowsDriveSource : public DriveSource {
 public:
  std::vector<DriveEntry> Drives() const override;
  std::optional<DiskSpace> Space(const std::string& entry) const override;
  std::optional<VolumeInformation> Volume(const std::string& entry) const override;
};

}  // namespace korvane
