/*
 * Collects the report as one string and hands it to the safe file writer on Close. Open or
 * OpenInMemory starts an empty text, the write methods append and throw unless one of them came
 * first, and Close ends the writing. The text outlives Close, so it can still be read or taken.
 */
#include "report/output/report_file.h"

namespace korvane {
namespace {

size_t CharacterCount(std::string_view utf8) {
  size_t count = 0;
  for (unsigned char c : utf8) {
    // Counts the bytes that do not continue a UTF-8 character: é has two bytes but counts once,
    // which keeps the underline as long as the title.
    if ((c & 0xC0) != 0x80) ++count;
  }
  return count;
}

}  // namespace

ReportFile::~ReportFile() = default;  // an unfinished report is never written

void ReportFile::Open(const std::string& path) {
  // A report still open is finished, and written if it has a path, before its text is cleared.
  if (open_) Close();
  std::string reason;
  OutputKind kind = OutputKind::kReplaced;
  if (!CheckOutputPath(path, kind, reason)) throw ReportIoError("Cannot create file \"" + path + "\". " + reason);
  open_ = true;
  in_memory_ = false;
  path_ = path;
  text_.clear();
}

void ReportFile::OpenInMemory() {
  if (open_) Close();
  open_ = true;
  in_memory_ = true;
  path_.clear();
  text_.clear();
}

void ReportFile::WriteReportLine(const ReportLine& line) {
  if (!open_) throw ReportIoError("I/O error: the report file is not open");
  text_ += line.encoded();
  text_ += "\r\n";
}

void ReportFile::WriteText(std::string_view bytes) {
  if (!open_) throw ReportIoError("I/O error: the report file is not open");
  text_ += bytes;
}

void ReportFile::WriteText(std::string&& bytes) {
  if (!open_) throw ReportIoError("I/O error: the report file is not open");
  if (text_.empty()) {
    text_ = std::move(bytes);
  } else {
    text_ += bytes;
  }
}

void ReportFile::WriteSectionHeading(std::string_view title) {
  WriteReportLine(ReportLine());
  WriteReportLine(ReportLine(title));
  WriteReportLine(ReportLine(std::string(CharacterCount(title), '-')));
}

void ReportFile::Close() {
  if (!open_) return;
  // Cleared before the write, so a second Close after a failure does not try again.
  open_ = false;
  if (in_memory_) return;
  std::string reason;
  if (!WriteWholeFileSafely(path_, text_, reason))
    throw ReportIoError("I/O error writing \"" + path_ + "\". " + reason);
}

}  // namespace korvane
