/*
 * Gathers encoded lines and raw bytes in buffer_ and passes them to the system's file calls when
 * kBufferSize is reached or the file closes. A write error can therefore surface in a later call
 * than the one that supplied the bytes. Call Close explicitly to learn of the last ones.
 */
#include "report/report_file.h"

#include "report/report_file_native.h"

namespace korvane {
namespace {

size_t CharacterCount(std::string_view utf8) {
  size_t count = 0;
  for (unsigned char c : utf8) {
    // UTF-8 continuation bytes (10xxxxxx) are skipped: "é" is C3 A9, and only C3 counts.
    if ((c & 0xC0) != 0x80) ++count;
  }
  return count;
}

}  // namespace

namespace native = report_file_native;

ReportFile::~ReportFile() {
  if (file_ != native::kNoFile) {
    // An exception leaving a destructor would end the program.
    try {
      Flush();
    } catch (const ReportIoError&) {
      // Nothing more can be saved; the file is still released below.
    }
    std::string reason;
    native::Close(file_, reason);
  }
}

void ReportFile::Open(const std::string& path) {
  if (file_ != native::kNoFile) Close();
  std::string reason;
  const native::Handle file = native::Create(path, reason);
  if (file == native::kNoFile) {
    throw ReportIoError("Cannot create file \"" + path + "\". " + reason);
  }
  file_ = file;
  path_ = path;
  buffer_.clear();
  buffer_.reserve(kBufferSize);
}

void ReportFile::Flush() {
  std::string reason;
  const bool written = native::WriteAll(file_, buffer_.data(), buffer_.size(), reason);
  // Cleared even after a failure, so that Close or the destructor does not write the same bytes
  // again.
  buffer_.clear();
  if (!written) throw ReportIoError("I/O error writing \"" + path_ + "\". " + reason);
}

void ReportFile::WriteReportLine(const ReportLine& line) {
  if (file_ == native::kNoFile) throw ReportIoError("I/O error: the report file is not open");
  buffer_ += line.encoded();
  buffer_ += "\r\n";
  if (buffer_.size() >= kBufferSize) Flush();
}

void ReportFile::WriteText(std::string_view bytes) {
  if (file_ == native::kNoFile) throw ReportIoError("I/O error: the report file is not open");
  buffer_ += bytes;
  if (buffer_.size() >= kBufferSize) Flush();
}

void ReportFile::WriteSectionHeading(std::string_view title) {
  WriteReportLine(ReportLine());
  WriteReportLine(ReportLine(title));
  WriteReportLine(ReportLine(std::string(CharacterCount(title), '-')));
}

void ReportFile::Close() {
  if (file_ == native::kNoFile) return;
  const native::Handle file = file_;
  std::string reason;
  try {
    Flush();
  } catch (...) {
    // Marked closed before rethrowing, or the destructor would close the handle twice.
    file_ = native::kNoFile;
    native::Close(file, reason);
    throw;
  }
  file_ = native::kNoFile;
  if (!native::Close(file, reason)) {
    throw ReportIoError("I/O error closing \"" + path_ + "\". " + reason);
  }
}

}  // namespace korvane
