#pragma once
// The report's one output channel: a file in the report's code set, every line
// ended by CR LF. The whole report is made in memory and written when the
// file is closed, so that nothing reaches the disk while the sources are
// asked; the file then replaces its target whole (see safe_output_file.h).
// The text stays in memory for the HTML copy.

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
  ReportFile() = default;
  ~ReportFile();
  ReportFile(const ReportFile&) = delete;
  ReportFile& operator=(const ReportFile&) = delete;

  // Checks that the path can take the report (no file is made yet); the
  // target keeps its old content until Close. Throws ReportIoError when it
  // cannot be written.
  void Open(const std::string& path);
  // No file at all: the report is only kept in memory.
  void OpenInMemory();
  bool IsOpen() const { return open_; }
  const std::string& Path() const { return path_; }
  // Every line written so far, with its CR LF.
  const std::string& Text() const { return text_; }
  // The text, handed over once the file is closed.
  std::string TakeText() { return std::move(text_); }

  // Appends the line and CR LF; throws ReportIoError when the file is not
  // open.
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

  // Writes the report and puts it in place; throws ReportIoError on a
  // failed write, leaving the old target untouched. A report never closed
  // (a section failed) is never written.
  void Close();

 private:
  bool open_ = false;
  bool in_memory_ = false;
  std::string path_;
  std::string text_;
};

}  // namespace korvane
