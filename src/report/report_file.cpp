#include "report/report_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace korvane {
namespace {

size_t CharacterCount(std::string_view utf8) {
  size_t count = 0;
  for (unsigned char c : utf8) {
    if ((c & 0xC0) != 0x80) ++count;
  }
  return count;
}

}  // namespace

ReportFile::~ReportFile() {
  if (fd_ >= 0) {
    try {
      Flush();
    } catch (const ReportIoError&) {
      // Nothing more can be saved; the descriptor is still released below.
    }
    ::close(fd_);
  }
}

void ReportFile::Open(const std::string& path) {
  if (fd_ >= 0) Close();
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    throw ReportIoError("Cannot create file \"" + path + "\". " + std::strerror(errno));
  }
  fd_ = fd;
  path_ = path;
  buffer_.clear();
  buffer_.reserve(kBufferSize);
}

void ReportFile::Flush() {
  size_t done = 0;
  while (done < buffer_.size()) {
    const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      buffer_.clear();
      throw ReportIoError("I/O error writing \"" + path_ + "\". " + std::strerror(error));
    }
    done += static_cast<size_t>(n);
  }
  buffer_.clear();
}

void ReportFile::WriteReportLine(const ReportLine& line) {
  if (fd_ < 0) throw ReportIoError("I/O error: the report file is not open");
  buffer_ += line.encoded();
  buffer_ += "\r\n";
  if (buffer_.size() >= kBufferSize) Flush();
}

void ReportFile::WriteSectionHeading(std::string_view title) {
  WriteReportLine(ReportLine());
  WriteReportLine(ReportLine(title));
  WriteReportLine(ReportLine(std::string(CharacterCount(title), '-')));
}

void ReportFile::Close() {
  if (fd_ < 0) return;
  const int fd = fd_;
  try {
    Flush();
  } catch (...) {
    fd_ = -1;
    ::close(fd);
    throw;
  }
  fd_ = -1;
  if (::close(fd) != 0) {
    throw ReportIoError("I/O error closing \"" + path_ + "\". " + std::strerror(errno));
  }
}

}  // namespace korvane
