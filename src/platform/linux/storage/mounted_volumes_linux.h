#pragma once
// The block-device volumes among the mounts, each once.

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/linux/storage/mount_table_linux.h"

namespace korvane {

struct MountedVolume {
  dev_t device = 0;  // the block device's number
  MountEntry mount;  // its first mount in the table
};

// A mount is of a block device when its source is a block device node, or
// when the device number of the mount is one sysfs knows as a block device
// (a source such as "/dev/root" that has no node). Pseudo, memory and network
// file systems have neither. Bind mounts and further mounts of a volume
// are dropped: the first mount names it.
std::vector<MountedVolume> MountedBlockVolumes(const std::vector<MountEntry>& mounts, const std::string& sys_root);

}  // namespace korvane
