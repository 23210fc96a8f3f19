#include "cli/report_command.h"

#include <memory>
#include <set>
#include <stdexcept>

#include "cli/cli_options.h"
#include "cli/program_arguments.h"
#include "report/output/current_folder.h"
#include "report/export_report.h"
#include "report/output/html_copy.h"
#include "report/program_version.h"
#include "report/output/safe_output_file.h"
#include "report/section_selection.h"
#include "smbios/smbios_dump_file.h"
#include "smbios/smbios_reader.h"

namespace korvane {
namespace {

// Alerts go out at once; remarks are gathered and printed once, when the
// command ends, whether it succeeded or not.
class StreamNotifier : public ReportNotifier {
 public:
  explicit StreamNotifier(std::ostream& err) : err_(err) {}
  void Alert(const std::string& text) override { err_ << "korvane-report: " << text << '\n'; }
  void Remark(const std::string& text) override {
    if (seen_.insert(text).second) remarks_.push_back(text);
  }
  void PrintRemarks() {
    for (const std::string& text : remarks_) err_ << "korvane-report: " << text << '\n';
    remarks_.clear();
  }

 private:
  std::ostream& err_;
  std::set<std::string> seen_;
  std::vector<std::string> remarks_;
};

// A dump file written so that a failure leaves the old file as it was.
void WriteDumpFile(const std::string& path, const TRawSMBIOSData& raw, SmbiosDumpFormat format) {
  std::string reason;
  if (!WriteWholeFileSafely(path, SmbiosDumpFileBytes(raw, format), reason)) {
    throw std::runtime_error("Cannot write the SMBIOS dump file " + path + ": " + reason);
  }
}

// --save-smbios: the live table as a dump file. A machine without a table or
// a user without the rights to read it is an error here, unlike in a report.
void SaveLiveSmbiosTable(const Platform& platform, const std::string& path, SmbiosDumpFormat format) {
  const TSmbiosReader reader(*platform.smbios);
  if (reader.TableUnavailable() != SmbiosTableUnavailable::kNone) {
    throw std::runtime_error(std::string(SmbiosUnavailableReason(reader.TableUnavailable())) + " (" +
                             reader.TableUnavailableDetail() + ")");
  }
  WriteDumpFile(path, reader.RawSMBIOSData(), format);
}

// --find-smbios: the table of an entry point in any file as a dump file.
void SaveSmbiosTableFoundIn(const std::string& image, const std::string& path, SmbiosDumpFormat format) {
  if (IsSameExistingFile(image, path)) {
    throw std::runtime_error("refusing to write the SMBIOS dump over the image it is read from: " + path);
  }
  TSmbiosReader reader{TRawSMBIOSData{}};
  reader.FindAndLoadFromFile(image);
  WriteDumpFile(path, reader.RawSMBIOSData(), format);
}

SmbiosDumpFormat DumpFormat(const CliOptions& options) {
  return options.dmidecode_dump ? SmbiosDumpFormat::kDmidecode : SmbiosDumpFormat::kKorvane;
}

// Every check that can refuse a report runs before anything is written.
void CheckReportTargets(const CliOptions& options, const std::string& path) {
  if (options.smbios_file && IsSameExistingFile(*options.smbios_file, path)) {
    throw std::runtime_error("refusing to write the report over its own SMBIOS dump file: " + path);
  }
  if (!options.html) return;
  if (KindOfPath(path) == PathKind::kOther) {
    throw std::runtime_error("--html needs a report file: " + path + " is not a regular file");
  }
  const std::string html = HtmlCopyFileName(path);
  if (html == path || IsSameExistingFile(html, path)) {
    throw std::runtime_error("refusing to write the HTML copy over the report: " + path);
  }
}

// What the report holds and in which form.
ExportOptions ReportShape(const CliOptions& options) {
  ExportOptions shape;
  shape.format = options.prometheus ? ReportFormat::kPrometheus
                 : options.json     ? ReportFormat::kJson
                                    : ReportFormat::kText;
  shape.redact = options.redact;
  if (options.sections) shape.sections = SelectSections(*options.sections);
  return shape;
}

void WriteReport(const CliOptions& options, const Platform& platform, ReportNotifier& notifier, std::ostream& out) {
  const ExportOptions shape = ReportShape(options);
  // A JSON document or the metrics without a file named go to standard output.
  if (options.output == "-" || ((options.json || options.prometheus) && !options.output)) {
    const std::string text = ExportToText(platform, notifier, shape);
    out.flush();
    UseBinaryStandardOutput();
    out << text;
    return;
  }
  const std::string path = options.output ? *options.output : DefaultReportPath(platform);
  CheckReportTargets(options, path);
  const std::string text = ExportToTextFile(path, platform, notifier, shape);
  if (options.html) WriteHtmlCopy(text, HtmlCopyFileName(path));
  // A device or FIFO got the report itself; a path after it would only
  // spoil it.
  if (KindOfPath(path) == PathKind::kRegularFile) out << path << '\n';
}

void Run(const std::vector<std::string>& args, Platform& platform, std::ostream& out, ReportNotifier& notifier) {
  const CliOptions options = ParseCliOptions(args);
  if (options.help) {
    out << CliUsage();
    return;
  }
  if (options.version) {
    out << "korvane-report " << kProgramVersion << '\n';
    return;
  }
  if (options.list_sections) {
    out << SectionListText();
    return;
  }
  if (options.smbios_file) {
    // Read once, here: a bad dump stops before any report is written.
    platform.smbios = std::make_unique<StoredSmbiosTableSource>(SmbiosDumpFileSource(*options.smbios_file).ReadTable());
  }
  if (options.find_smbios) {
    SaveSmbiosTableFoundIn(options.find_smbios->first, options.find_smbios->second, DumpFormat(options));
    out << options.find_smbios->second << '\n';
    return;
  }
  if (options.save_smbios) {
    SaveLiveSmbiosTable(platform, *options.save_smbios, DumpFormat(options));
    out << *options.save_smbios << '\n';
    return;
  }
  WriteReport(options, platform, notifier, out);
}

}  // namespace

int RunReportCommand(const std::vector<std::string>& args, Platform& platform, std::ostream& out, std::ostream& err) {
  StreamNotifier notifier(err);
  try {
    Run(args, platform, out, notifier);
    if (!out.flush()) throw std::runtime_error("cannot write to standard output");
    notifier.PrintRemarks();
    return 0;
  } catch (const std::exception& e) {
    notifier.PrintRemarks();
    err << "korvane-report: " << e.what() << '\n';
    return 1;
  }
}

}  // namespace korvane
