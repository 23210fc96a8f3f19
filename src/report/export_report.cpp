#include "report/export_report.h"

#include "report/regional_settings.h"
#include "report/section_table.h"
#include "report/local_time.h"

namespace korvane {

void ExportToTextFile(const std::string& FileName, const Platform& platform, ReportNotifier& notifier,
                      const ExportOptions& options) {
  ReportFile file;  // closed by its destructor when a section throws
  file.Open(FileName);

  const std::time_t now = options.clock ? options.clock() : std::time(nullptr);
  const std::tm local = LocalTime(now);
  ReportLine header("Computer Info report created by Korvane at ");
  header << RegionalSettings::Current().FormatDateTime(local);
  file.WriteReportLine(header);
  file.WriteReportLine(ReportLine(std::string(68, '-')));

  ReportContext ctx{file, platform, notifier};
  for (const ReportSection& section : ReportSections()) {
    file.WriteSectionHeading(section.title);
    section.write_body(ctx);
  }
  file.Close();
}

}  // namespace korvane
