#include "report/section_lines.h"

#include "fakes/test_support.h"
#include "report/output/report_file.h"

namespace korvane::testing {

std::string SectionText(const SectionBody& writer, const Platform& platform, ReportNotifier& notifier) {
  TempDir dir;
  const std::string path = dir.File("section.txt");
  {
    ReportFile file;
    file.Open(path);
    ReportContext ctx{file, platform, notifier};
    writer(ctx);
    file.Close();
  }
  return ReadFile(path);
}

std::string SectionText(const SectionBody& writer, const Platform& platform) {
  RecordingNotifier notifier;
  return SectionText(writer, platform, notifier);
}

std::vector<std::string> SectionLines(const SectionBody& writer, const Platform& platform, ReportNotifier& notifier) {
  return SplitCrLf(SectionText(writer, platform, notifier));
}

std::vector<std::string> SectionLines(const SectionBody& writer, const Platform& platform) {
  return SplitCrLf(SectionText(writer, platform));
}

}  // namespace korvane::testing
