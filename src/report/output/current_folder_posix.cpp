/*
 * Builds full paths from the process's current folder, which also serves as the report folder
 * here.
 */
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "report/output/current_folder.h"

namespace korvane {

std::string PathInCurrentFolder(const std::string& file_name) {
  std::string buffer(4096, '\0');
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    // Only ERANGE means a short buffer, which then doubles: 4096, 8192 and so on.
    if (errno != ERANGE)
      throw std::runtime_error(std::string("cannot read the current folder: ") + std::strerror(errno));
    buffer.resize(buffer.size() * 2);
  }
  // c_str() drops the unused zero bytes after the path.
  return std::string(buffer.c_str()) + "/" + file_name;
}

std::string PathInReportFolder(const std::string& file_name) { return PathInCurrentFolder(file_name); }

}  // namespace korvane
