/*
 * Answers what block-device volumes are mounted, how much space one has and what label, type and
 * serial it carries. Listing and volume lookup read the mount table afresh on each call, so a
 * volume listed by one call may be gone in the next. Space skips the table and asks the kernel
 * about the path it is given.
 */
#include "platform/linux/storage/drives_linux.h"

#include <sys/statvfs.h>

#include "platform/linux/storage/block_device_kind_linux.h"
#include "platform/linux/storage/mounted_volumes_linux.h"
#include "platform/linux/support/text_file_linux.h"
#include "platform/linux/storage/volume_probe_linux.h"

namespace korvane {
namespace {

std::vector<MountedVolume> ReadVolumes(const LinuxDriveSource::Paths& paths) {
  const auto mountinfo = ReadWholeFile(paths.mountinfo);
  if (!mountinfo) return {};
  return MountedBlockVolumes(ParseMountInfo(*mountinfo), paths.sys);
}

}  // namespace

std::vector<DriveEntry> LinuxDriveSource::Drives() const {
  std::vector<DriveEntry> drives;
  for (const MountedVolume& volume : ReadVolumes(paths_)) {
    drives.push_back({volume.mount.mount_point, ClassifyBlockDevice(paths_.sys, volume.device)});
  }
  return drives;
}

std::optional<DiskSpace> LinuxDriveSource::Space(const std::string& entry) const {
  struct statvfs figures {};
  if (statvfs(entry.c_str(), &figures) != 0) return std::nullopt;
  const uint64_t fragment = figures.f_frsize != 0 ? figures.f_frsize : figures.f_bsize;
  // Free space here is f_bfree, which also counts blocks reserved for root.
  return DiskSpace{static_cast<uint64_t>(figures.f_blocks) * fragment,
                   static_cast<uint64_t>(figures.f_bfree) * fragment};
}

std::optional<VolumeInformation> LinuxDriveSource::Volume(const std::string& entry) const {
  for (const MountedVolume& volume : ReadVolumes(paths_)) {
    // Only a volume's first mount point matches; the path of a later bind mount gives nullopt.
    if (volume.mount.mount_point == entry) return ProbeVolume(volume.device, volume.mount.fs_type, paths_.udev_disk);
  }
  return std::nullopt;
}

}  // namespace korvane
