#include "report/export_report.h"

#include <optional>

#include "report/hardware/smbios_section_support.h"
#include "report/output/report_file.h"
#include "report/render/text_sink.h"
#include "report/format/local_time.h"
#include "report/format/regional_settings.h"
#include "report/render/json_sink.h"
#include "report/render/prometheus_metrics.h"
#include "report/render/redacting_sink.h"
#include "report/section_table.h"

namespace korvane {
namespace {

std::vector<const ReportSection*> ChosenSections(const ExportOptions& options) {
  std::vector<const ReportSection*> chosen;
  const auto& all = ReportSections();
  if (options.sections.empty()) {
    for (const ReportSection& section : all) chosen.push_back(&section);
  } else {
    for (size_t i : options.sections) chosen.push_back(&all.at(i));
  }
  return chosen;
}

// Sources that take long to answer start now, in the background, when a
// chosen section will ask them.
void PrepareSources(const Platform& platform, const std::vector<const ReportSection*>& sections) {
  for (const ReportSection* section : sections) {
    if (section->prepare != nullptr) section->prepare(platform);
  }
}

bool ReadsSmbios(const std::vector<const ReportSection*>& sections) {
  for (const ReportSection* section : sections) {
    if (section->reads_smbios) return true;
  }
  return false;
}

void WriteSections(ReportContext& ctx, ReportSink& sink, const std::vector<const ReportSection*>& sections) {
  for (const ReportSection* section : sections) {
    sink.BeginSection(section->title, section->key);
    section->write(ctx);
    sink.EndSection();
    if (ctx.platform.remarks) {
      for (const std::string& remark : ctx.platform.remarks->Take()) ctx.notifier.Remark(remark);
    }
  }
}

// Writes the chosen sections into the open file and closes it.
std::string WriteReport(ReportFile& file, const Platform& platform, ReportNotifier& notifier,
                        const ExportOptions& options) {
  if (options.format == ReportFormat::kPrometheus) {
    file.WriteText(RenderPrometheusMetrics(platform, notifier, PrometheusOptions{options.redact}));
    file.Close();
    return file.TakeText();
  }
  const std::vector<const ReportSection*> sections = ChosenSections(options);
  PrepareSources(platform, sections);
  // One reader serves every hardware section: the table is read and indexed
  // once, and not at all when no chosen section needs it.
  const TSmbiosReader smbios =
      ReadsSmbios(sections) ? ReadReportSmbios(platform, notifier) : TSmbiosReader(TRawSMBIOSData{});
  const auto now = [&options] { return options.clock ? options.clock() : std::time(nullptr); };
  const RegionalSettings regional = platform.locale->Regional();

  std::optional<JsonSink> json;
  std::optional<TextSink> text;
  ReportSink* renderer = nullptr;
  if (options.format == ReportFormat::kJson) {
    renderer = &json.emplace(now(), options.redact);
  } else {
    const std::tm local = LocalTime(now());
    ReportLine header("Computer Info report created by Korvane at ");
    header << FormatDateTime(regional, local);
    file.WriteReportLine(header);
    file.WriteReportLine(ReportLine(std::string(68, '-')));
    renderer = &text.emplace(file, regional);
  }
  std::optional<RedactingSink> redacting;
  if (options.redact) {
    redacting.emplace(*renderer, platform.folders->FolderPath(SystemFolder::kProfile),
                      platform.identity->CurrentUser());
  }
  ReportSink& sink = redacting ? static_cast<ReportSink&>(*redacting) : *renderer;
  ReportContext ctx{platform, notifier, sink, smbios, regional, options.clock};
  WriteSections(ctx, sink, sections);
  if (json) file.WriteText(json->Document());
  file.Close();
  return file.TakeText();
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
