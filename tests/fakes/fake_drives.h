#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/drives.h"

namespace korvane::testing {

struct FakeDriveSource : DriveSource {
  std::vector<DriveEntry> drives;
  // A drive without an entry here fails its space query.
  std::map<std::string, DiskSpace> space;
  // A drive without an entry here fails its volume query.
  std::map<std::string, VolumeInformation> volumes;

  std::vector<DriveEntry> Drives() const override { return drives; }
  std::optional<DiskSpace> Space(const std::string& entry) const override {
    const auto found = space.find(entry);
    if (found == space.end()) return std::nullopt;
    return found->second;
  }
  std::optional<VolumeInformation> Volume(const std::string& entry) const override {
    const auto found = volumes.find(entry);
    if (found == volumes.end()) return std::nullopt;
    return found->second;
  }
};

}  // namespace korvane::testing
