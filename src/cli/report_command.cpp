#include "cli/report_command.h"

#include <memory>
#include <set>
#include <stdexcept>

#include "cli/cli_options.h"
#include "cli/native_paths.h"
#include "report/export_report.h"
#include "report/html_copy.h"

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

}  // namespace

std::string DefaultReportPath(const Platform& platform) {
  return PathInCurrentFolder(platform.identity->ComputerName() + ".txt");
}

int RunReportCommand(const std::vector<std::string>& args, Platform& platform, std::ostream& out,
                     std::ostream& err) {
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
    const std::string path = options.output ? *options.output : DefaultReportPath(platform);
    StreamNotifier notifier(err);
    ExportToTextFile(path, platform, notifier);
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
