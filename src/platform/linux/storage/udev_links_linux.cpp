/*
 * Finds a device's label or UUID by walking a folder of links and comparing the block device
 * behind each with the one asked for. The matching link's name, with its escapes decoded, is the
 * answer.
 */
#include "platform/linux/storage/udev_links_linux.h"

#include <sys/stat.h>

#include <cctype>
#include <filesystem>

namespace korvane {

std::string DecodeUdevName(std::string_view name) {
  std::string out;
  for (size_t i = 0; i < name.size(); ++i) {
    // "My\x20Disk" becomes "My Disk". An escape that is cut short or has other digits is copied as
    // it stands.
    if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x' &&
        std::isxdigit(static_cast<unsigned char>(name[i + 2])) &&
        std::isxdigit(static_cast<unsigned char>(name[i + 3]))) {
      out += static_cast<char>(std::stoi(std::string(name.substr(i + 2, 2)), nullptr, 16));
      i += 3;
      continue;
    }
    out += name[i];
  }
  return out;
}

std::optional<std::string> UdevLinkNameFor(const std::string& folder, dev_t device) {
  std::error_code error;
  // A missing folder or a failed step sets the error and ends the walk with nullopt, without
  // throwing.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    struct stat target {};
    // stat follows the link to the device node.
    if (stat(it->path().c_str(), &target) == 0 && S_ISBLK(target.st_mode) && target.st_rdev == device) {
      return DecodeUdevName(it->path().filename().string());
    }
  }
  return std::nullopt;
}

}  // namespace korvane
