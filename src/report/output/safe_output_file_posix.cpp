// The report's output files on POSIX systems (SafeOutputFile): a temporary file
// beside the target, fsync, rename.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "report/output/safe_output_file.h"

namespace korvane {
namespace {

std::string Reason(int error) { return std::strerror(error); }

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return "";
  return path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A new, exclusive temporary file in the target's folder; -1 with errno.
int CreateTemporary(const std::string& path, std::string& temp_path) {
  static std::atomic<unsigned> counter{0};
  const auto ticks = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp_path = FolderOf(path) + "." + NameOf(path) + "." + std::to_string(::getpid()) + "-" +
                std::to_string(counter++) + "-" + std::to_string((ticks >> 4) % 1000000) + ".tmp";
    const int fd = ::open(temp_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool WriteAll(int fd, const char* data, size_t size, std::string& reason) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      reason = Reason(errno);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool SafeOutputFile::Open(const std::string& path, std::string& reason) {
  Discard();
  struct stat target {};
  const bool exists = ::stat(path.c_str(), &target) == 0;
  if (!exists && errno != ENOENT) {
    reason = Reason(errno);
    return false;
  }
  if (exists && S_ISDIR(target.st_mode)) {
    reason = Reason(EISDIR);
    return false;
  }
  if (exists && !S_ISREG(target.st_mode)) {
    // A device, FIFO or terminal is written as it is.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
      reason = Reason(errno);
      return false;
    }
    handle_ = fd;
    path_ = path;
    return true;
  }
  if (exists) {
    // A file that may not be written is not replaced either.
    const int check = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (check < 0) {
      reason = Reason(errno);
      return false;
    }
    ::close(check);
  }
  std::string temp_path;
  const int fd = CreateTemporary(path, temp_path);
  if (fd < 0) {
    reason = Reason(errno);
    return false;
  }
  if (exists) (void)::fchmod(fd, target.st_mode & 07777);
  handle_ = fd;
  path_ = path;
  temp_path_ = std::move(temp_path);
  return true;
}

bool SafeOutputFile::Write(const char* data, size_t size, std::string& reason) {
  if (handle_ == kNoHandle) {
    reason = Reason(EBADF);
    return false;
  }
  return WriteAll(static_cast<int>(handle_), data, size, reason);
}

bool SafeOutputFile::Commit(std::string& reason) {
  if (handle_ == kNoHandle) {
    reason = Reason(EBADF);
    return false;
  }
  const int fd = static_cast<int>(handle_);
  bool ok = true;
  if (!temp_path_.empty() && ::fsync(fd) != 0) {
    reason = Reason(errno);
    ok = false;
  }
  if (::close(fd) != 0 && ok) {
    reason = Reason(errno);
    ok = false;
  }
  handle_ = kNoHandle;
  if (ok && !temp_path_.empty() && ::rename(temp_path_.c_str(), path_.c_str()) != 0) {
    reason = Reason(errno);
    ok = false;
  }
  if (!ok && !temp_path_.empty()) ::unlink(temp_path_.c_str());
  temp_path_.clear();
  return ok;
}

void SafeOutputFile::Discard() {
  if (handle_ != kNoHandle) ::close(static_cast<int>(handle_));
  handle_ = kNoHandle;
  if (!temp_path_.empty()) ::unlink(temp_path_.c_str());
  temp_path_.clear();
}

PathKind KindOfPath(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return PathKind::kMissing;
  if (S_ISREG(st.st_mode)) return PathKind::kRegularFile;
  if (S_ISDIR(st.st_mode)) return PathKind::kDirectory;
  return PathKind::kOther;
}

bool IsSameExistingFile(const std::string& a, const std::string& b) {
  struct stat sa {
  }, sb{};
  if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace korvane
