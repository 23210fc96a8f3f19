#pragma once
// Writing a whole report: header, dash line and the 36 sections.

#include <ctime>
#include <functional>
#include <string>

#include "platform/platform.h"
#include "report/report_context.h"

namespace korvane {

struct ExportOptions {
  // The moment printed in the header; the current time when empty.
  std::function<std::time_t()> clock;
};

// Writes the report to FileName and returns its text. The file takes the
// place of the old one only when it is complete: any failure ends the export
// with an exception and leaves the old file (or no file) as it was.
std::string ExportToTextFile(const std::string& FileName, const Platform& platform, ReportNotifier& notifier,
                             const ExportOptions& options = {});

// The same report, only in memory (standard output, tests, fuzzing).
std::string ExportToText(const Platform& platform, ReportNotifier& notifier, const ExportOptions& options = {});

}  // namespace korvane
