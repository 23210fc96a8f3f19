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

enum class ReportFormat { kText, kJson };

struct ExportOptions {
  // The moment printed in the header; the current time when empty.
  std::function<std::time_t()> clock;
  ReportFormat format = ReportFormat::kText;
  // Identifying values replaced by a marker, the home folder by "~".
  bool redact = false;
  // Places in the section table of the sections to write, in table order;
  // every section when empty. Sources only other sections read are not asked.
  std::vector<size_t> sections;
};

// Writes the report to FileName, replacing what was there. Any failure ends
// the export with an exception; the file is closed on every path, keeping the
// lines written so far (a JSON document is written whole at the end).
void ExportReport(const std::string& FileName, const Platform& platform, ReportNotifier& notifier,
                  const ExportOptions& options);

// The text report with every section, as the window writes it.
void ExportToTextFile(const std::string& FileName, const Platform& platform, ReportNotifier& notifier,
                      const ExportOptions& options = {});

// The JSON document, for a caller that writes it elsewhere (standard output).
std::string RenderJsonReport(const Platform& platform, ReportNotifier& notifier, const ExportOptions& options);

// What the user is told when the SMBIOS sections have no structured form to
// give: in a JSON document and in a redacted text report they are left out.
extern const char* const kSmbiosSectionsLeftOutRemark;

}  // namespace korvane
