#include "cli/report_command.h"

#include <filesystem>
#include <memory>
#include <set>
#include <stdexcept>

#include "cli/cli_options.h"
#include "cli/program_arguments.h"
#include "cli/shell_completion.h"
#include "report/output/current_folder.h"
#include "report/export_report.h"
#include "report/output/html_copy.h"
#include "report/devices/edid_file_source.h"
#include "report/program_version.h"
#include "report/output/report_file.h"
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
  void Alert(const std::string& text) override { err_ << "korvane-report: " << PrintablePath(text) << '\n'; }
  void Remark(const std::string& text) override {
    if (seen_.insert(text).second) remarks_.push_back(text);
  }
  void PrintRemarks() {
    for (const std::string& text : remarks_) err_ << "korvane-report: " << PrintablePath(text) << '\n';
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

// Every check that can refuse a report runs before anything is read or
// written. Returns whether the report goes to a file that is replaced.
bool CheckReportTargets(const CliOptions& options, const std::string& path) {
  if (options.smbios_file && IsSameExistingFile(*options.smbios_file, path)) {
    throw std::runtime_error("refusing to write the report over its own SMBIOS dump file: " + path);
  }
  OutputKind kind = OutputKind::kReplaced;
  std::string reason;
  if (!CheckOutputPath(path, kind, reason)) {
    throw ReportIoError("Cannot create file \"" + path + "\". " + reason);
  }
  if (!options.html) return kind == OutputKind::kReplaced;
  if (kind != OutputKind::kReplaced) {
    throw std::runtime_error("--html needs a report file: " + path + " is not a regular file");
  }
  const std::string html = HtmlCopyFileName(path);
  if (html == path || IsSameExistingFile(html, path)) {
    throw std::runtime_error("refusing to write the HTML copy over the report: " + path);
  }
  if (!CheckOutputPath(html, kind, reason)) {
    throw ReportIoError("Cannot create file \"" + html + "\". " + reason);
  }
  if (kind != OutputKind::kReplaced) {
    throw std::runtime_error("--html needs a file for the copy: " + html + " is not a regular file");
  }
  return true;
}

// What the report holds and in which form.
ExportOptions ReportShape(const CliOptions& options) {
  ExportOptions shape;
  shape.format = options.prometheus ? ReportFormat::kPrometheus
                 : options.json     ? ReportFormat::kJson
                                    : ReportFormat::kText;
  shape.redact = options.redact;
  if (options.all) {
    shape.sections = AllSections();
  } else if (options.sections) {
    shape.sections = SelectSections(*options.sections);
  } else if (options.edid_file) {
    shape.sections = SelectSections("monitors");
  }
  // The document names the dump by its file name only: the folder says
  // nothing of the machine and may name the user.
  if (options.smbios_file) shape.smbios_file = std::filesystem::path(*options.smbios_file).filename().string();
  return shape;
}

// The report and its HTML copy take their places together, or neither does.
void WriteReportFiles(const std::string& path, const std::string& text, bool html) {
  std::string html_text;
  std::vector<OutputFile> files = {{path, text}};
  if (html) {
    html_text = ReportTextToHtml(text);
    files.push_back({HtmlCopyFileName(path), html_text});
  }
  std::string reason;
  size_t failed = 0;
  if (!WriteFilesSafely(files, reason, &failed)) {
    throw ReportIoError("I/O error writing \"" + files[failed].path + "\". " + reason);
  }
}

void WriteReport(const CliOptions& options, const Platform& platform, ReportNotifier& notifier, std::ostream& out) {
  const ExportOptions shape = ReportShape(options);
  // A JSON document, the metrics or a decoded EDID without a file named go to
  // standard output.
  if (options.output == "-" || ((options.json || options.prometheus || options.edid_file) && !options.output)) {
    const std::string text = ExportToText(platform, notifier, shape);
    out.flush();
    UseBinaryStandardOutput();
    out << text;
    return;
  }
  const std::string path = options.output ? *options.output : DefaultReportPath(platform, options.redact);
  const bool replaced = CheckReportTargets(options, path);
  // The whole report is made in memory before any file is written.
  const std::string text = ExportToText(platform, notifier, shape);
  WriteReportFiles(path, text, options.html);
  // A device or FIFO got the report itself; a path after it would only
  // spoil it.
  if (replaced) out << PrintablePath(path) << '\n';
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
  if (options.completion) {
    out << ShellCompletionScript(*options.completion);
    return;
  }
  if (options.smbios_file) {
    // Read once, here: a bad dump stops before any report is written.
    platform.smbios = std::make_unique<StoredSmbiosTableSource>(SmbiosDumpFileSource(*options.smbios_file).ReadTable());
  }
  if (options.edid_file) {
    // Read and checked here: a bad file stops before any report is written.
    std::vector<uint8_t> edid = ReadEdidFile(*options.edid_file);
    platform.monitors =
        std::make_unique<EdidFileMonitorSource>(*options.edid_file, std::move(edid), std::move(platform.monitors));
  }
  if (options.find_smbios) {
    SaveSmbiosTableFoundIn(options.find_smbios->first, options.find_smbios->second, DumpFormat(options));
    out << PrintablePath(options.find_smbios->second) << '\n';
    return;
  }
  if (options.save_smbios) {
    SaveLiveSmbiosTable(platform, *options.save_smbios, DumpFormat(options));
    out << PrintablePath(*options.save_smbios) << '\n';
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
    err << "korvane-report: " << PrintablePath(e.what()) << '\n';
    return 1;
  }
}

}  // namespace korvane
