#include "report/output/report_file.h"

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

ReportFile::~ReportFile() = default;  // an unfinished file is discarded by file_

void ReportFile::Open(const std::string& path) {
  if (open_) Close();
  std::string reason;
  if (!file_.Open(path, reason)) throw ReportIoError("Cannot create file \"" + path + "\". " + reason);
  open_ = true;
  path_ = path;
  text_.clear();
  written_ = 0;
}

void ReportFile::OpenInMemory() {
  if (open_) Close();
  open_ = true;
  path_.clear();
  text_.clear();
  written_ = 0;
}

void ReportFile::Flush() {
  if (!file_.IsOpen()) {
    written_ = text_.size();
    return;
  }
  std::string reason;
  const bool written = file_.Write(text_.data() + written_, text_.size() - written_, reason);
  written_ = text_.size();
  if (!written) throw ReportIoError("I/O error writing \"" + path_ + "\". " + reason);
}

void ReportFile::WriteReportLine(const ReportLine& line) {
  if (!open_) throw ReportIoError("I/O error: the report file is not open");
  text_ += line.encoded();
  text_ += "\r\n";
  if (text_.size() - written_ >= kBufferSize) Flush();
}

void ReportFile::WriteText(std::string_view bytes) {
  if (!open_) throw ReportIoError("I/O error: the report file is not open");
  text_ += bytes;
  if (text_.size() - written_ >= kBufferSize) Flush();
}

void ReportFile::WriteText(std::string&& bytes) {
  if (!open_) throw ReportIoError("I/O error: the report file is not open");
  if (!text_.empty()) {
    WriteText(std::string_view(bytes));
    return;
  }
  text_ = std::move(bytes);
  if (text_.size() - written_ >= kBufferSize) Flush();
}

void ReportFile::WriteSectionHeading(std::string_view title) {
  WriteReportLine(ReportLine());
  WriteReportLine(ReportLine(title));
  WriteReportLine(ReportLine(std::string(CharacterCount(title), '-')));
}

void ReportFile::Close() {
  if (!open_) return;
  open_ = false;
  try {
    Flush();
  } catch (...) {
    file_.Discard();
    throw;
  }
  if (!file_.IsOpen()) return;
  std::string reason;
  if (!file_.Commit(reason)) throw ReportIoError("I/O error closing \"" + path_ + "\". " + reason);
}

}  // namespace korvane
