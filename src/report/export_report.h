#pragma once
// Writing a whole report: the text report (header, dash line and the
// sections) or the JSON document of the same sections.

#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "report/report_context.h"

namespace korvane {

// Prometheus: the machine's identity and health as metrics (no sections).
enum class ReportFormat { kText, kJson, kPrometheus };

struct ExportOptions {
  // The moment printed in the header; the current time when empty.
  std::function<std::time_t()> clock;
  ReportFormat format = ReportFormat::kText;
  // Identifying values replaced by a marker, the home folder by "~".
  bool redact = false;
  // Places in the section table of the sections to write, in table order;
  // the default report's 36 when empty (AllSections() adds the extra ones).
  // Sources only other sections read are not asked.
  std::vector<size_t> sections = {};
  // The SMBIOS dump file the platform's table was read from (--smbios-file);
  // empty for this machine's own table. The document says so.
  std::string smbios_file = {};
};

// Writes the report (text or JSON, as the options say) to FileName and
// returns what was written. The file takes the place of the old one only
// when it is complete: any failure ends the export with an exception and
// leaves the old file (or no file) as it was.
std::string ExportToTextFile(const std::string& FileName, const Platform& platform, ReportNotifier& notifier,
                             const ExportOptions& options = {});

// The same report, only in memory (standard output, tests, fuzzing).
std::string ExportToText(const Platform& platform, ReportNotifier& notifier, const ExportOptions& options = {});

}  // namespace korvane
