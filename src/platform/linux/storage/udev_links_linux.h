#pragma once
// udev's /dev/disk/by-label and /dev/disk/by-uuid links, which anyone may
// read, for devices only root may open.

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace korvane {

// The decoded name of a link in `folder` that leads to the block device;
// nullopt when none does. A device has one label and one UUID, so one link.
std::optional<std::string> UdevLinkNameFor(const std::string& folder, dev_t device);

// udev writes characters unsafe in a file name as \xHH.
std::string DecodeUdevName(std::string_view name);

}  // namespace korvane
