#include "report/section_lines.h"

#include "fakes/test_support.h"
#include "report/report_file.h"

namespace korvane::testing {

std::vector<std::string> SectionLines(const std::function<void(ReportContext&)>& writer, const Platform& platform,
                                      ReportNotifier& notifier) {
  TempDir dir;
  const std::string path = dir.File("section.txt");
  ReportFile file;
  file.Open(path);
  ReportContext ctx{file, platform, notifier};
  writer(ctx);
  file.Close();
  return SplitCrLf(ReadFile(path));
}

}  // namespace korvane::testing
