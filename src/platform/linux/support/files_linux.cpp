/*
 * Reads files and folders for the rest of the program and finds the user's home and XDG folders.
 * ReadWholeFile does the reading within a size limit and tells why it refused; ReadUserFile adds a
 * note to the report for refusals other than a failed open. DirectoryNames is built on
 * ForEachDirectoryEntry, and XdgFolder on HomeFolder. Failures come back as nullopt, false or an
 * empty result.
 */
#include "platform/linux/support/files_linux.h"
#include "platform/linux/support/source_notes_linux.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string_view>

namespace korvane {

std::optional<std::string> ReadWholeFile(const std::string& path, size_t limit, FileRefusal* refusal) {
  FileRefusal ignored = FileRefusal::kNone;
  FileRefusal& why = refusal != nullptr ? *refusal : ignored;
  why = FileRefusal::kNone;
  // O_NONBLOCK keeps the open from waiting on a FIFO without a writer, and O_NOCTTY keeps a
  // terminal from becoming the controlling one. Both kinds are then turned away by the check on
  // the open descriptor, which cannot be fooled by the path changing in between.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    why = FileRefusal::kCannotOpen;
    return std::nullopt;
  }
  // Read straight into the string: a regular file's size is known (a large
  // one, such as dpkg's status, is not copied twice); files of /proc and /sys
  // say 0 and start with a page.
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    why = FileRefusal::kNotRegular;
    return std::nullopt;
  }
  const size_t expected = info.st_size > 0 ? static_cast<size_t>(info.st_size) : 0;
  // A file known to be too large is refused before any memory is set aside for it.
  if (expected > limit) {
    ::close(fd);
    why = FileRefusal::kTooLarge;
    return std::nullopt;
  }
  // +1: the read that meets the end needs no growth
  std::string content(expected > 0 ? expected + 1 : std::min<size_t>(4096, limit + 1), '\0');
  size_t used = 0;
  for (;;) {
    if (used == content.size()) {
      // The buffer may grow to one byte past the limit, and filling that byte proves the file too
      // large. With a limit of 10000 and a reported size of 0 it grows from 4096 to 8192 to 10001.
      if (used > limit) break;
      content.resize(std::min(content.size() * 2, limit + 1));
    }
    const ssize_t got = ::read(fd, content.data() + used, content.size() - used);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      ::close(fd);
      why = FileRefusal::kReadFailed;
      return std::nullopt;
    }
    if (got == 0) break;
    // A read may return less than asked for, so only a result of 0 counts as the end.
    used += static_cast<size_t>(got);
  }
  ::close(fd);
  // Needed besides the earlier size check, because a file may report 0 or grow while it is read.
  if (used > limit) {
    why = FileRefusal::kTooLarge;
    return std::nullopt;
  }
  content.resize(used);
  return content;
}

std::optional<std::string> ReadUserFile(const std::string& path, size_t limit) {
  FileRefusal why = FileRefusal::kNone;
  std::optional<std::string> text = ReadWholeFile(path, limit, &why);
  // Indexed by the numeric value of FileRefusal, so the order must follow that enum.
  static constexpr const char* kReasons[] = {"", "", "it is no regular file", "it is larger than expected",
                                             "it could not be read"};
  // A file that cannot be opened is passed over without a note, as a missing one is.
  if (!text && why != FileRefusal::kCannotOpen) {
    NoteForReport("Skipped " + path + ": " + kReasons[static_cast<int>(why)] + ".");
  }
  return text;
}

bool ForEachDirectoryEntry(const std::string& path, const std::function<void(int dir_fd, const dirent& entry)>& visit) {
  if (path.empty()) return false;
  DIR* dir = ::opendir(path.c_str());
  if (dir == nullptr) return false;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name(entry->d_name);
    if (name == "." || name == "..") continue;
    // The descriptor and the entry belong to the open folder: the next readdir may overwrite the
    // entry, and closedir ends both. A visitor must copy what it wants to keep.
    visit(::dirfd(dir), *entry);
  }
  ::closedir(dir);
  return true;
}

// Names come in the order the folder gives them, unsorted. A folder that cannot be opened looks
// the same as an empty one.
std::vector<std::string> DirectoryNames(const std::string& path) {
  std::vector<std::string> names;
  ForEachDirectoryEntry(path, [&](int, const dirent& entry) { names.emplace_back(entry.d_name); });
  return names;
}

std::string HomeFolder() {
  // A relative or empty HOME is ignored in favour of the user database.
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
  passwd entry{};
  passwd* found = nullptr;
  char buffer[4096];
  if (::getpwuid_r(::getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr && found->pw_dir[0] == '/') {
    // pw_dir points into the local buffer, so it is copied into the returned string here.
    return found->pw_dir;
  }
  return "";
}

std::string XdgFolder(const char* variable, const char* fallback_below_home) {
  // Only an absolute value counts. Otherwise home "/home/user" and fallback ".config" give
  // "/home/user/.config", and without a home the result is empty, not a path at the root.
  if (const char* value = std::getenv(variable); value != nullptr && value[0] == '/') return value;
  const std::string home = HomeFolder();
  if (home.empty()) return "";
  return home + "/" + fallback_below_home;
}

}  // namespace korvane
