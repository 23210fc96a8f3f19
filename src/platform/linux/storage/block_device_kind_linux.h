#pragma once
// What kind of drive a block device is, from sysfs.

#include <sys/types.h>

#include <string>

#include "platform/drives.h"

namespace korvane {

// Optical drives are CD-ROM drives; devices the kernel marks removable or
// that hang off USB are removable; memory-backed disks (ram, zram) are RAM
// disks; everything else (disks, partitions, loop devices, device-mapper) is
// fixed. A device sysfs does not know is kUnknown. `sys_root` is "/sys" but
// for tests.
DriveKind ClassifyBlockDevice(const std::string& sys_root, dev_t device);

}  // namespace korvane
