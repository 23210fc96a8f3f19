#include "report/export_report.h"

#include <optional>

#include "report/hardware/smbios_section_support.h"
#include "report/inventory/machine_model.h"
#include "report/output/report_file.h"
#include "report/render/text_sink.h"
#include "report/format/local_time.h"
#include "report/format/regional_settings.h"
#include "report/render/json_sink.h"
#include "report/render/recorded_report.h"
#include "report/render/prometheus_metrics.h"
#include "report/render/redacting_sink.h"
#include "report/machine_identity.h"
#include "report/section_table.h"

namespace korvane {
namespace {

std::vector<const ReportSection*> ChosenSections(const ExportOptions& options) {
  std::vector<const ReportSection*> chosen;
  const auto& all = ReportSections();
  if (options.sections.empty()) {
    for (const ReportSection& section : all) {
      if (!section.extra) chosen.push_back(&section);
    }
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

// Hands the remarks the sources made while the sections were read to the
// notifier, also when a section fails.
class SourceRemarkForwarder {
 public:
  SourceRemarkForwarder(const Platform& platform, ReportNotifier& notifier) : platform_(platform), notifier_(notifier) {
    if (platform_.remarks) platform_.remarks->Take();  // an earlier report's
  }
  ~SourceRemarkForwarder() {
    if (!platform_.remarks) return;
    for (const std::string& remark : platform_.remarks->Take()) notifier_.Remark(remark);
  }
  SourceRemarkForwarder(const SourceRemarkForwarder&) = delete;
  SourceRemarkForwarder& operator=(const SourceRemarkForwarder&) = delete;

 private:
  const Platform& platform_;
  ReportNotifier& notifier_;
};

// Writes the chosen sections into the open file and closes it. A redacted
// report is first held in memory whole, so that the identifying values of
// every section are known before any section is rendered.
std::string WriteReport(ReportFile& file, const Platform& platform, ReportNotifier& user_notifier,
                        const ExportOptions& options) {
  // The document lists what the user was told while it was made.
  RemarkRecorder notifier(user_notifier);
  if (options.format == ReportFormat::kPrometheus) {
    file.WriteText(RenderPrometheusMetrics(platform, user_notifier, PrometheusOptions{options.redact}));
    file.Close();
    return file.TakeText();
  }
  const std::vector<const ReportSection*> sections = ChosenSections(options);
  const SourceRemarkForwarder remarks(platform, notifier);
  PrepareSources(platform, sections);
  // One reader serves every hardware section: the table is read and indexed
  // once, and not at all when no chosen section needs it.
  const bool reads_smbios = ReadsSmbios(sections);
  const TSmbiosReader smbios = reads_smbios ? ReadReportSmbios(platform, notifier) : TSmbiosReader(TRawSMBIOSData{});
  const auto now = [&options] { return options.clock ? options.clock() : std::time(nullptr); };
  const RegionalSettings regional = platform.locale->Regional();

  // The document's own objects follow the sections, after what the user was told.
  const bool document = options.format == ReportFormat::kJson;
  const SmbiosOrigin origin{reads_smbios, options.smbios_file};
  std::optional<RecordedReport> recorded;
  if (options.redact) {
    ReportContext ctx{platform, notifier, recorded.emplace(), smbios, regional, options.clock};
    WriteSections(ctx, *recorded, sections);
    if (document) WriteMachineModel(ctx, origin, sections, notifier.Told());
  }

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
  if (recorded) {
    const IdentityValues identity = GatherMachineIdentity(platform, *recorded);
    RedactingSink redacting(*renderer, identity);
    recorded->Replay(redacting);
  } else {
    ReportContext ctx{platform, notifier, *renderer, smbios, regional, options.clock};
    WriteSections(ctx, *renderer, sections);
    if (document) WriteMachineModel(ctx, origin, sections, notifier.Told());
  }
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
