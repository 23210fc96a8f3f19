#pragma once
// Runs one section writer on a fresh report file and gives back its lines.

#include <string>
#include <vector>

#include "fakes/test_support.h"
#include "report/report_context.h"

namespace korvane::testing {

inline std::vector<std::string> SectionLines(void (*writer)(ReportContext&), const Platform& platform) {
  TempDir dir;
  RecordingNotifier notifier;
  const std::string path = dir.File("section.txt");
  {
    ReportFile file;
    file.Open(path);
    ReportContext ctx{file, platform, notifier};
    writer(ctx);
    file.Close();
  }
  return SplitCrLf(ReadFile(path));
}

}  // namespace korvane::testing
