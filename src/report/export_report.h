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

// Writes the report to FileName, replacing what was there. Any failure ends
// the export with an exception; the file is closed on every path, keeping the
// lines written so far.
void ExportToTextFile(const std::string& FileName, const Platform& platform, ReportNotifier& notifier,
                      const ExportOptions& options = {});

}  // namespace korvane
