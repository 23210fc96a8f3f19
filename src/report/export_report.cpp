#include "report/export_report.h"

#include "report/hardware/smbios_section_support.h"
#include "report/local_time.h"
#include "report/regional_settings.h"
#include "report/section_table.h"

namespace korvane {
namespace {

// Writes every line into the open file and closes it.
std::string WriteReport(ReportFile& file, const Platform& platform, ReportNotifier& notifier,
                        const ExportOptions& options) {
  // One read of the SMBIOS table serves every hardware section.
  const SmbiosTable smbios_table = ReadReportSmbiosTable(platform, notifier);
  ReportContext ctx{file, platform, notifier, options.clock, &smbios_table};
  const std::time_t now = ctx.Now();
  const std::tm local = LocalTime(now);
  ReportLine header("Computer Info report created by Korvane at ");
  header << RegionalSettings::Current().FormatDateTime(local);
  file.WriteReportLine(header);
  file.WriteReportLine(ReportLine(std::string(68, '-')));

  for (const ReportSection& section : ReportSections()) {
    file.WriteSectionHeading(section.title);
    section.write_body(ctx);
  }
  file.Close();
  return file.Text();
}

}  // namespace

std::string ExportToTextFile(const std::string& FileName, const Platform& platform, ReportNotifier& notifier,
                             const ExportOptions& options) {
  ReportFile file;  // discarded by its destructor when a section throws
  file.Open(FileName);
  return WriteReport(file, platform, notifier, options);
}

std::string ExportToText(const Platform& platform, ReportNotifier& notifier, const ExportOptions& options) {
  ReportFile file;
  file.OpenInMemory();
  return WriteReport(file, platform, notifier, options);
}

}  // namespace korvane
