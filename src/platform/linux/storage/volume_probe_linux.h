#pragma once
// Label, file-system type and serial of the file system on a block device.

#include <sys/types.h>

#include <string>

#include "platform/drives.h"

namespace korvane {

// Reads the super block with libblkid. Where the device cannot be opened
// (only root may, on most systems) the label and UUID come from udev's links
// under `udev_disk_folder` ("/dev/disk"). The type falls back to
// `mounted_type`, the kernel's name for the mounted file system.
VolumeInformation ProbeVolume(dev_t device, const std::string& mounted_type, const std::string& udev_disk_folder);

}  // namespace korvane
