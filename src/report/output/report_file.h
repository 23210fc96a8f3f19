#pragma once
// The report's one output channel: a file in the report's code set, every line
// ended by CR LF, written through a buffer that reaches the disk when it fills
// and when the file is closed. The file replaces its target only when it is
// closed complete (see SafeOutputFile); the whole text stays in memory too,
// for the HTML copy.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "report/format/report_line.h"
#include "report/output/safe_output_file.h"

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

  // Prepares the file; the target keeps its old content until Close. Throws
  // ReportIoError when it cannot be written.
  void Open(const std::string& path);
  // No file at all: the report is only kept in memory.
  void OpenInMemory();
  bool IsOpen() const { return open_; }
  const std::string& Path() const { return path_; }
  // Every line written so far, with its CR LF.
  const std::string& Text() const { return text_; }
  // The text, handed over once the file is closed.
  std::string TakeText() { return std::move(text_); }

  // Appends the line and CR LF; throws ReportIoError when this write, or an
  // earlier buffered write that it flushes, failed.
  void WriteReportLine(const ReportLine& line);
  // The heading of a section: an empty line, the title and a line of "-"
  // exactly as long as the title.
  void WriteSectionHeading(std::string_view title);
  // Appends bytes as they are, without a line end (a document that is not
  // made of report lines).
  void WriteText(std::string_view bytes);
  // The same for a whole document made elsewhere, taken over without a copy
  // when it is all the file holds.
  void WriteText(std::string&& bytes);

  // Writes what is buffered, closes and puts the file in place; throws
  // ReportIoError on a failed write, leaving the old target untouched.
  // A report never closed (a section failed) is discarded the same way.
  void Close();

 private:
  void Flush();

  SafeOutputFile file_;
  bool open_ = false;
  std::string path_;
  std::string text_;
  size_t written_ = 0;  // bytes of text_ already given to the file
};

}  // namespace korvane
