#pragma once
// The mount table of this process's mount namespace (/proc/self/mountinfo).

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace korvane {

struct MountEntry {
  dev_t device = 0;         // the st_dev of files on the mount
  std::string mount_point;  // unescaped
  std::string fs_type;      // "ext4", "tmpfs", ...
  std::string source;       // unescaped: "/dev/sda1", "tmpfs", "server:/export"
  // Unescaped: the folder of the file system mounted there ("/" for all of
  // it). Initialised so that entries written without it stay complete.
  std::string root = {};
};

// One entry per well-formed line, in the table's order.
std::vector<MountEntry> ParseMountInfo(std::string_view mountinfo);

}  // namespace korvane
