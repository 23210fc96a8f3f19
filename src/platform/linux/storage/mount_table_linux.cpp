#include "platform/linux/storage/mount_table_linux.h"

#include <sys/sysmacros.h>

#include <cstdio>
#include <sstream>

namespace korvane {
namespace {

// The kernel writes blank, tab, newline and backslash as \ and three octal digits.
std::string Unescape(const std::string& field) {
  std::string out;
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size()) {
      const std::string digits = field.substr(i + 1, 3);
      if (digits.find_first_not_of("01234567") == std::string::npos) {
        out += static_cast<char>(std::stoi(digits, nullptr, 8));
        i += 3;
        continue;
      }
    }
    out += field[i];
  }
  return out;
}

}  // namespace

// "36 35 98:0 /root /mnt/point rw,noatime shared:1 - ext4 /dev/sda1 rw": ID,
// parent, major:minor, root, mount point, options, optional fields up to "-",
// then type, source and super-block options.
std::vector<MountEntry> ParseMountInfo(std::string_view mountinfo) {
  std::vector<MountEntry> entries;
  std::istringstream lines{std::string(mountinfo)};
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string id, parent, numbers, root, mount_point, options, field;
    if (!(fields >> id >> parent >> numbers >> root >> mount_point >> options)) continue;
    while (fields >> field && field != "-") {
    }
    std::string fs_type, source;
    if (field != "-" || !(fields >> fs_type >> source)) continue;
    unsigned major_number = 0, minor_number = 0;
    char tail = 0;
    if (std::sscanf(numbers.c_str(), "%u:%u%c", &major_number, &minor_number, &tail) != 2) continue;
    entries.push_back(
        {makedev(major_number, minor_number), Unescape(mount_point), fs_type, Unescape(source), Unescape(root)});
  }
  return entries;
}

}  // namespace korvane
