// The report file on POSIX systems: open, write and close.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "report/report_file_native.h"

namespace korvane::report_file_native {

// Any earlier file at the path is emptied, and the descriptor is not inherited across exec. The
// mode 0644 is narrowed by the process umask.
Handle Create(const std::string& path, std::string& reason) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    reason = std::strerror(errno);
    return kNoFile;
  }
  return fd;
}

bool WriteAll(Handle file, const char* data, size_t size, std::string& reason) {
  size_t done = 0;
  while (done < size) {
    // write may take fewer bytes than asked: of 10 it may take 4, and the next pass sends the
    // other 6.
    const ssize_t n = ::write(static_cast<int>(file), data + done, size - done);
    if (n < 0) {
      // A signal came before any byte was written, so the same range is tried again.
      if (errno == EINTR) continue;
      reason = std::strerror(errno);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

bool Close(Handle file, std::string& reason) {
  if (::close(static_cast<int>(file)) != 0) {
    reason = std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace korvane::report_file_native
