#include "report/section_output.h"

#include "fakes/test_support.h"
#include "report/report_file.h"

namespace korvane::testing {

std::string WriteSectionText(const Platform& platform, const std::function<void(ReportContext&)>& body,
                             const std::string& path) {
  RecordingNotifier notifier;
  {
    ReportFile file;
    file.Open(path);
    ReportContext ctx{file, platform, notifier};
    body(ctx);
    file.Close();
  }
  return ReadFile(path);
}

}  // namespace korvane::testing
