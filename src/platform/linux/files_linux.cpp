/*
 * Small file system helpers that report failure through their return value: an absent optional,
 * false, or an empty string or list. DirectoryNames is built on ForEachDirectoryEntry, and
 * XdgFolder falls back on HomeFolder, so both inherit how those treat a failure.
 */
#include "platform/linux/files_linux.h"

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
  std::string content;
  struct stat info {};
  // The size only saves reallocations; files under /proc report 0, so the loop below reads until
  // read returns 0.
  if (::fstat(fd, &info) == 0 && info.st_size > 0) content.reserve(static_cast<size_t>(info.st_size));
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    // A signal interrupted the read before any data came, so it is tried again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (got == 0) break;
    content.append(buffer, static_cast<size_t>(got));
  }
  ::close(fd);
  return content;
}

bool ForEachDirectoryEntry(const std::string& path, const std::function<void(int dir_fd, const dirent& entry)>& visit) {
  if (path.empty()) return false;
  DIR* dir = ::opendir(path.c_str());
  if (dir == nullptr) return false;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name(entry->d_name);
    if (name == "." || name == "..") continue;
    // The descriptor belongs to dir and the entry to readdir's storage, so visit must keep neither
    // after it returns.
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
  // A relative or unset HOME is passed over for the password database.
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
  // A relative value counts as unset. With home "/home/user" and fallback ".config" the result is
  // then "/home/user/.config".
  if (const char* value = std::getenv(variable); value != nullptr && value[0] == '/') return value;
  const std::string home = HomeFolder();
  if (home.empty()) return "";
  return home + "/" + fallback_below_home;
}

}  // namespace korvane
