/*
 * Reduces a parsed mount table to one volume per block device. Each mount is resolved to a device
 * number, mounts without one are skipped, and the first mount with a given number is kept, so the
 * result follows the table's order.
 */
#include "platform/linux/storage/mounted_volumes_linux.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <optional>

namespace korvane {
namespace {

std::optional<dev_t> BlockDeviceOf(const MountEntry& mount, const std::string& sys_root) {
  struct stat node {};
  if (mount.source.compare(0, 5, "/dev/") == 0 && stat(mount.source.c_str(), &node) == 0 && S_ISBLK(node.st_mode)) {
    // st_rdev is the device the node stands for. The mount's own number can differ: btrfs mounts
    // carry an anonymous one with major 0, which the test below would drop.
    return node.st_rdev;
  }
  // Anonymous devices (major 0) belong to file systems without a block device.
  if (major(mount.device) == 0) return std::nullopt;
  const std::string sys_entry =
      sys_root + "/dev/block/" + std::to_string(major(mount.device)) + ":" + std::to_string(minor(mount.device));
  if (stat(sys_entry.c_str(), &node) != 0) return std::nullopt;
  return mount.device;
}

}  // namespace

std::vector<MountedVolume> MountedBlockVolumes(const std::vector<MountEntry>& mounts, const std::string& sys_root) {
  std::vector<MountedVolume> volumes;
  for (const MountEntry& mount : mounts) {
    const auto device = BlockDeviceOf(mount, sys_root);
    if (!device) continue;
    const bool seen =
        std::any_of(volumes.begin(), volumes.end(), [&](const MountedVolume& v) { return v.device == *device; });
    if (!seen) volumes.push_back({*device, mount});
  }
  return volumes;
}

}  // namespace korvane
