#include "report/export_report.h"

#include <optional>

#include "report/local_time.h"
#include "report/regional_settings.h"
#include "report/render/json_sink.h"
#include "report/render/redacting_sink.h"
#include "report/section_table.h"

namespace korvane {

const char* const kSmbiosSectionsLeftOutRemark =
    "The SMBIOS lines of the hardware sections are left out: they have no structured form yet, so they can be "
    "neither redacted nor written as JSON.";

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

// The sections' bodies through `sink`; the plain lines of the SMBIOS
// sections only when `with_lines` (they go straight to ctx.out).
void WriteSections(ReportContext& ctx, ReportSink& sink, const std::vector<const ReportSection*>& sections,
                   bool with_lines, bool whole_frame) {
  for (const ReportSection* section : sections) {
    if (section->key == "misc") ctx.platform.desktop->PrepareMisc();
  }
  for (const ReportSection* section : sections) {
    if (section->write_body == nullptr && !with_lines && !whole_frame) {
      ctx.notifier.Remark(kSmbiosSectionsLeftOutRemark);
      continue;  // a section of lines alone has nothing to show without them
    }
    sink.BeginSection(section->title, section->key);
    if (section->write_body != nullptr) section->write_body(ctx);
    if (section->write_lines != nullptr) {
      if (with_lines) {
        section->write_lines(ctx);
      } else {
        ctx.notifier.Remark(kSmbiosSectionsLeftOutRemark);
      }
    }
    sink.EndSection();
  }
}

// Runs the sections through the redacting filter when asked to.
void WriteSectionsTo(ReportContext& ctx, ReportSink& renderer, const ExportOptions& options, bool with_lines) {
  std::optional<RedactingSink> redacting;
  if (options.redact) {
    redacting.emplace(renderer, ctx.platform.folders->FolderPath(SystemFolder::kProfile),
                      ctx.platform.identity->CurrentUser());
  }
  ReportSink& sink = redacting ? static_cast<ReportSink&>(*redacting) : renderer;
  ctx.sink = &sink;
  WriteSections(ctx, sink, ChosenSections(options), with_lines && !options.redact,
                options.format == ReportFormat::kText);
}

}  // namespace

void ExportReport(const std::string& FileName, const Platform& platform, ReportNotifier& notifier,
                  const ExportOptions& options) {
  if (options.format == ReportFormat::kJson) {
    ReportFile file;  // opened first: a path that cannot be written fails before any source is read
    file.Open(FileName);
    file.WriteText(RenderJsonReport(platform, notifier, options));
    file.Close();
    return;
  }
  ReportFile file;  // closed by its destructor when a section throws
  file.Open(FileName);

  ReportContext ctx{file, platform, notifier, options.clock};
  const std::time_t now = ctx.Now();
  const std::tm local = LocalTime(now);
  ReportLine header("Computer Info report created by Korvane at ");
  header << RegionalSettings::Current().FormatDateTime(local);
  file.WriteReportLine(header);
  file.WriteReportLine(ReportLine(std::string(68, '-')));

  TextSink text(file);
  WriteSectionsTo(ctx, text, options, true);
  file.Close();
}

void ExportToTextFile(const std::string& FileName, const Platform& platform, ReportNotifier& notifier,
                      const ExportOptions& options) {
  ExportOptions text = options;
  text.format = ReportFormat::kText;
  ExportReport(FileName, platform, notifier, text);
}

std::string RenderJsonReport(const Platform& platform, ReportNotifier& notifier, const ExportOptions& options) {
  ReportFile no_lines;  // the SMBIOS lines are not written into a document
  ReportContext ctx{no_lines, platform, notifier, options.clock};
  JsonSink json(ctx.Now(), options.redact);
  WriteSectionsTo(ctx, json, options, false);
  return json.Document();
}

}  // namespace korvane
