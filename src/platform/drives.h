#pragma once
// Mounted volumes: kind, space, label, file system and serial.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korvane {

// Kinds of drive, numbered as the report's drive passes number them.
enum class DriveKind : int32_t {
  kUnknown = 0,
  kRemovable = 2,
  kFixed = 3,
  kRemote = 4,
  kCdRom = 5,
  kRamDisk = 6,
};

struct DriveEntry {
  // What the report names the drive by: its mount point on Linux.
  std::string entry;
  DriveKind kind = DriveKind::kUnknown;
};

struct DiskSpace {
  uint64_t total_bytes = 0;
  // Every free byte, not only those available to this user.
  uint64_t free_bytes = 0;
};

struct VolumeInformation {
  std::string label;        // UTF-8; empty when the volume has none
  std::string file_system;  // "ext4", "vfat", ...; empty when unknown
  uint32_t serial = 0;      // 0 when unknown
};

class DriveSource {
 public:
  virtual ~DriveSource() = default;
  // Every present drive once, with its kind, in no particular order.
  virtual std::vector<DriveEntry> Drives() const = 0;
  // nullopt when the figures cannot be read (no medium, access refused, gone).
  virtual std::optional<DiskSpace> Space(const std::string& entry) const = 0;
  // nullopt when the volume information cannot be read.
  virtual std::optional<VolumeInformation> Volume(const std::string& entry) const = 0;
};

}  // namespace korvane
