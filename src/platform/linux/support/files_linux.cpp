#include "platform/linux/support/files_linux.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

namespace korvane {

std::optional<std::string> ReadWholeFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  // Read straight into the string: a regular file's size is known (a large
  // one, such as dpkg's status, is not copied twice); files of /proc and /sys
  // say 0 and start with a page.
  struct stat info {};
  const size_t expected = ::fstat(fd, &info) == 0 && info.st_size > 0 ? static_cast<size_t>(info.st_size) : 0;
  std::string content(expected > 0 ? expected + 1 : 4096, '\0');  // +1: the read that meets the end needs no growth
  size_t used = 0;
  for (;;) {
    if (used == content.size()) content.resize(content.size() * 2);
    const ssize_t got = ::read(fd, content.data() + used, content.size() - used);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (got == 0) break;
    used += static_cast<size_t>(got);
  }
  ::close(fd);
  content.resize(used);
  return content;
}

bool ForEachDirectoryEntry(const std::string& path, const std::function<void(int dir_fd, const dirent& entry)>& visit) {
  if (path.empty()) return false;
  DIR* dir = ::opendir(path.c_str());
  if (dir == nullptr) return false;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name(entry->d_name);
    if (name == "." || name == "..") continue;
    visit(::dirfd(dir), *entry);
  }
  ::closedir(dir);
  return true;
}

std::vector<std::string> DirectoryNames(const std::string& path) {
  std::vector<std::string> names;
  ForEachDirectoryEntry(path, [&](int, const dirent& entry) { names.emplace_back(entry.d_name); });
  return names;
}

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
  passwd entry{};
  passwd* found = nullptr;
  char buffer[4096];
  if (::getpwuid_r(::getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr && found->pw_dir[0] == '/') {
    return found->pw_dir;
  }
  return "";
}

std::string XdgFolder(const char* variable, const char* fallback_below_home) {
  if (const char* value = std::getenv(variable); value != nullptr && value[0] == '/') return value;
  const std::string home = HomeFolder();
  if (home.empty()) return "";
  return home + "/" + fallback_below_home;
}

}  // namespace korvane
