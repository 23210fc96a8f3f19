#pragma once
// The report's one output channel: a file in the report's code set, every line
// ended by CR LF, written through a buffer that reaches the disk when it fills
// and when the file is closed.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "report/report_line.h"

namespace korvane {

// An input/output failure of the report file; the text names the path and
// the system's reason.
class ReportIoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ReportFile {
 public:
  static constexpr size_t kBufferSize = 64 * 1024;

  ReportFile() = default;
  ~ReportFile();
  ReportFile(const ReportFile&) = delete;
  ReportFile& operator=(const ReportFile&) = delete;

  // Creates or truncates the file. Throws ReportIoError when it cannot.
  void Open(const std::string& path);
  bool IsOpen() const { return file_ != -1; }
  const std::string& Path() const { return path_; }

  // Appends the line and CR LF; throws ReportIoError when this write, or an
  // earlier buffered write that it flushes, failed.
  void WriteReportLine(const ReportLine& line);
  // The heading of a section: an empty line, the title and a line of "-"
  // exactly as long as the title.
  void WriteSectionHeading(std::string_view title);
  // Appends bytes as they are, without a line end (a document that is not
  // made of report lines).
  void WriteText(std::string_view bytes);

  // Writes what is buffered and closes; throws ReportIoError on a failed
  // write, but the file is closed in every case.
  void Close();

 private:
  void Flush();

  intptr_t file_ = -1;  // the system's file, -1 when closed
  std::string path_;
  std::string buffer_;
};

}  // namespace korvane
