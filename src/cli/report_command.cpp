#include "cli/report_command.h"

#include <memory>
#include <set>
#include <stdexcept>

#include "cli/cli_options.h"
#include "report/current_folder.h"
#include "report/export_report.h"
#include "report/html_copy.h"
#include "report/section_selection.h"
#include "smbios/smbios_dump_file.h"
#include "smbios/smbios_reader.h"

namespace korvane {
namespace {

// Alerts go out at once; remarks are gathered and printed once at the end.
class StreamNotifier : public ReportNotifier {
 public:
  explicit StreamNotifier(std::ostream& err) : err_(err) {}
  void Alert(const std::string& text) override { err_ << "korvane-report: " << text << '\n'; }
  void Remark(const std::string& text) override {
    if (seen_.insert(text).second) remarks_.push_back(text);
  }
  void PrintRemarks() {
    for (const std::string& text : remarks_) err_ << "korvane-report: " << text << '\n';
  }

 private:
  std::ostream& err_;
  std::set<std::string> seen_;
  std::vector<std::string> remarks_;
};

// --save-smbios: the live table as a dump file. A machine without a table or
// a user without the rights to read it is an error here, unlike in a report.
void SaveLiveSmbiosTable(const Platform& platform, const std::string& path, SmbiosDumpFormat format) {
  const TSmbiosReader reader(*platform.smbios);
  switch (reader.TableUnavailable()) {
    case SmbiosTableUnavailable::kNone:
      break;
    case SmbiosTableUnavailable::kNoTable:
      throw std::runtime_error("this machine offers no SMBIOS table (" + reader.TableUnavailableDetail() + ")");
    case SmbiosTableUnavailable::kNoPermission:
      throw std::runtime_error("reading the SMBIOS table needs root rights (" + reader.TableUnavailableDetail() + ")");
  }
  reader.SaveToFile(path, format);
}

// --find-smbios: the table of an entry point in any file as a dump file.
void SaveSmbiosTableFoundIn(const std::string& image, const std::string& path, SmbiosDumpFormat format) {
  TSmbiosReader reader{TRawSMBIOSData{}};
  reader.FindAndLoadFromFile(image);
  reader.SaveToFile(path, format);
}

SmbiosDumpFormat DumpFormat(const CliOptions& options) {
  return options.dmidecode_dump ? SmbiosDumpFormat::kDmidecode : SmbiosDumpFormat::kKorvane;
}

}  // namespace

int RunReportCommand(const std::vector<std::string>& args, Platform& platform, std::ostream& out, std::ostream& err) {
  try {
    const CliOptions options = ParseCliOptions(args);
    if (options.help) {
      out << CliUsage();
      return 0;
    }
    if (options.version) {
      out << "korvane-report 1.0\n";
      return 0;
    }
    if (options.smbios_file) {
      auto dump = std::make_unique<SmbiosDumpFileSource>(*options.smbios_file);
      dump->ReadTable();  // a bad dump stops here, before any report is written
      platform.smbios = std::move(dump);
    }
    if (options.find_smbios) {
      SaveSmbiosTableFoundIn(options.find_smbios->first, options.find_smbios->second, DumpFormat(options));
      out << options.find_smbios->second << '\n';
      return 0;
    }
    if (options.save_smbios) {
      SaveLiveSmbiosTable(platform, *options.save_smbios, DumpFormat(options));
      out << *options.save_smbios << '\n';
      return 0;
    }
    if (options.list_sections) {
      out << SectionListText();
      return 0;
    }
    ExportOptions shape;
    shape.format = options.json ? ReportFormat::kJson : ReportFormat::kText;
    shape.redact = options.redact;
    if (options.sections) shape.sections = SelectSections(*options.sections);
    StreamNotifier notifier(err);
    if (options.json && !options.output) {
      out << RenderJsonReport(platform, notifier, shape);
      notifier.PrintRemarks();
      return 0;
    }
    const std::string path = options.output ? *options.output : DefaultReportPath(platform);
    ExportReport(path, platform, notifier, shape);
    if (options.html) ConvertReportToHtml(path, HtmlCopyFileName(path));
    notifier.PrintRemarks();
    out << path << '\n';
    return 0;
  } catch (const std::exception& e) {
    err << "korvane-report: " << e.what() << '\n';
    return 1;
  }
}

}  // namespace korvane
