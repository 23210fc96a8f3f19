// The report's output files on POSIX systems: an unnamed temporary file
// (O_TMPFILE) linked into place when complete, else a short-named one that
// the handler of TERM, INT and HUP removes; fsync; rename (or, for files that
// are placed together, an exchange of names that can be undone).

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/magic.h>
#include <sys/vfs.h>
#endif

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "report/output/pending_output.h"
#include "report/output/removal_on_signal.h"

namespace korvane {
namespace {

std::string Reason(int error) { return std::strerror(error); }

// The folder part with its slash, empty for a bare name.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool WriteAll(int fd, std::string_view bytes, std::string& reason) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      reason = Reason(errno);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// A name of its own beside the target, short enough for a target name of
// 255 bytes: ".korvane-<pid>-<n>.tmp".
std::string TemporaryName(const std::string& folder) {
  static std::atomic<unsigned> counter{0};
  return folder + ".korvane-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
}

// A link to one of the program's own descriptors (/dev/stdout, /dev/fd/3,
// /proc/self/fd/1): what the shell hands over, written through as given.
bool IsDescriptorLink(const std::string& path) {
  char target[64];
  const ssize_t size = ::readlink(path.c_str(), target, sizeof target - 1);
  if (size > 0) {
    const std::string_view link(target, static_cast<size_t>(size));
    for (std::string_view prefix : {"/proc/self/fd/", "/proc/thread-self/fd/", "/dev/fd/"}) {
      if (link.starts_with(prefix)) return true;
    }
  }
#ifdef __linux__
  const std::string folder = FolderOf(path);
  struct statfs fs {};
  return ::statfs(folder.empty() ? "." : folder.c_str(), &fs) == 0 && fs.f_type == PROC_SUPER_MAGIC;
#else
  return false;
#endif
}

struct Target {
  OutputKind kind = OutputKind::kReplaced;
  bool exists = false;
  mode_t mode = 0;  // a regular file's permissions, kept by its replacement
  bool has_mode = false;
};

// What is at the path, without following a link there; false with the
// reason when it cannot take an output file.
bool ClassifyTarget(const std::string& path, Target& target, std::string& reason) {
  target = Target{};
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    if (errno != ENOENT) {
      reason = Reason(errno);
      return false;
    }
  } else {
    target.exists = true;
    if (S_ISDIR(st.st_mode)) {
      reason = Reason(EISDIR);
      return false;
    }
    if (S_ISLNK(st.st_mode)) {
      if (IsDescriptorLink(path)) target.kind = OutputKind::kDirect;
    } else if (!S_ISREG(st.st_mode)) {
      target.kind = OutputKind::kDirect;  // a device, FIFO or terminal is written as it is
    } else {
      // A file that may not be written is not replaced either.
      const int check = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW);
      if (check < 0) {
        reason = Reason(errno);
        return false;
      }
      ::close(check);
      target.mode = st.st_mode & 07777;
      target.has_mode = true;
    }
  }
  if (target.kind == OutputKind::kReplaced) {
    const std::string folder = FolderOf(path);
    if (::faccessat(AT_FDCWD, folder.empty() ? "." : folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
      reason = Reason(errno);
      return false;
    }
  }
  return true;
}

// A new, exclusive temporary file with a name; -1 with errno.
int CreateNamedTemporary(const std::string& folder, std::string& temp_path) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp_path = TemporaryName(folder);
    const int fd = ::open(temp_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Gives the unnamed file a name; errno on failure.
bool LinkUnnamed(int fd, const std::string& name) {
#ifdef __linux__
  if (::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) return true;
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
#else
  (void)fd;
  (void)name;
  errno = ENOTSUP;
  return false;
#endif
}

bool ExchangeNames(const std::string& a, const std::string& b) {
#ifdef __linux__
  return ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0;
#else
  (void)a;
  (void)b;
  return false;
#endif
}

}  // namespace

bool CheckOutputPath(const std::string& path, OutputKind& kind, std::string& reason) {
  Target target;
  if (!ClassifyTarget(path, target, reason)) return false;
  kind = target.kind;
  return true;
}

bool PendingOutput::Prepare(const std::string& path, std::string_view bytes, std::string& reason) {
  Finish();
  Target target;
  if (!ClassifyTarget(path, target, reason)) return false;
  path_ = path;
  bytes_ = bytes;
  kind_ = target.kind;
  target_existed_ = target.exists;
  if (kind_ == OutputKind::kDirect) return true;
  const std::string folder = FolderOf(path);
  int fd = -1;
#ifdef O_TMPFILE
  fd = ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
#endif
  if (fd < 0) {
    std::string temp_path;
    fd = CreateNamedTemporary(folder, temp_path);
    if (fd < 0) {
      reason = Reason(errno);
      return false;
    }
    temp_path_ = std::move(temp_path);
    cleanup_slot_ = RemoveOnSignal(temp_path_);
  }
  handle_ = fd;
  if (target.has_mode) (void)::fchmod(fd, target.mode);
  if (!WriteAll(fd, bytes, reason)) return false;
  if (::fsync(fd) != 0) {
    reason = Reason(errno);
    return false;
  }
  return true;
}

bool PendingOutput::Place(bool undoable, std::string& reason) {
  if (kind_ == OutputKind::kDirect) {
    // Appending: through /dev/stdout a file the shell opened with ">>" keeps
    // what it held.
    const int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
      reason = Reason(errno);
      return false;
    }
    const bool written = WriteAll(fd, bytes_, reason);
    if (::close(fd) != 0 && written) {
      reason = Reason(errno);
      return false;
    }
    return written;
  }
  const int fd = static_cast<int>(handle_);
  if (temp_path_.empty()) {
    // An unnamed file: straight to a target that is not there, else a name
    // of its own first, for the rename over the target.
    if (!target_existed_ && LinkUnnamed(fd, path_)) {
      placed_ = true;
      return true;
    }
    for (int attempt = 0; attempt < 100 && temp_path_.empty(); ++attempt) {
      const std::string name = TemporaryName(FolderOf(path_));
      cleanup_slot_ = RemoveOnSignal(name);
      if (LinkUnnamed(fd, name)) {
        temp_path_ = name;
        break;
      }
      const int error = errno;
      KeepOnSignal(cleanup_slot_);
      if (error != EEXIST) break;
    }
    if (temp_path_.empty()) {
      // No way to name it (no /proc): write a named file after all.
      std::string temp_path;
      const int named = CreateNamedTemporary(FolderOf(path_), temp_path);
      if (named < 0) {
        reason = Reason(errno);
        return false;
      }
      temp_path_ = std::move(temp_path);
      cleanup_slot_ = RemoveOnSignal(temp_path_);
      ::close(fd);
      handle_ = named;
      struct stat st {};
      if (target_existed_ && ::lstat(path_.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        (void)::fchmod(named, st.st_mode & 07777);
      }
      if (!WriteAll(named, bytes_, reason)) return false;
      if (::fsync(named) != 0) {
        reason = Reason(errno);
        return false;
      }
    }
  }
  struct stat st {};
  if (undoable && ::lstat(path_.c_str(), &st) == 0 && ExchangeNames(temp_path_, path_)) {
    // The old content now has the temporary name, until Finish or Undo.
    kept_path_ = std::exchange(temp_path_, std::string());
    kept_cleanup_slot_ = std::exchange(cleanup_slot_, -1);
    placed_ = true;
    return true;
  }
  if (::rename(temp_path_.c_str(), path_.c_str()) != 0) {
    reason = Reason(errno);
    return false;
  }
  temp_path_.clear();
  KeepOnSignal(cleanup_slot_);
  placed_ = true;
  return true;
}

void PendingOutput::Undo() {
  if (!placed_) return;
  placed_ = false;
  if (!kept_path_.empty()) {
    if (ExchangeNames(kept_path_, path_)) ::unlink(kept_path_.c_str());
    kept_path_.clear();
    KeepOnSignal(kept_cleanup_slot_);
  } else if (!target_existed_ && kind_ == OutputKind::kReplaced) {
    ::unlink(path_.c_str());
  }
}

void PendingOutput::Finish() {
  if (handle_ != kNoHandle) ::close(static_cast<int>(handle_));
  handle_ = kNoHandle;
  if (!temp_path_.empty()) ::unlink(temp_path_.c_str());
  temp_path_.clear();
  KeepOnSignal(cleanup_slot_);
  if (!kept_path_.empty()) ::unlink(kept_path_.c_str());
  kept_path_.clear();
  KeepOnSignal(kept_cleanup_slot_);
  placed_ = false;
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
