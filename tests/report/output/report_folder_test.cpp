// Where the default report goes when the current folder will not do.

#include <gtest/gtest.h>

#include "report/output/current_folder.h"

namespace korvane {
namespace {

TEST(ReportFolderTest, DocumentsWhenTheCurrentFolderWillNotDo) {
  const struct {
    const char* what;
    // In order: the current folder, the Documents folder, whether the current folder is writable,
    // and whether it is the installation folder.
    ReportFolderFacts facts;
    const char* chosen;
  } cases[] = {
      {"writable", {"D:/work", "C:/Users/ann/Documents", true, false}, "D:/work"},
      {"not writable", {"C:/Windows/System32", "C:/Users/ann/Documents", false, false}, "C:/Users/ann/Documents"},
      {"installation folder, even writable",
       {"C:/Program Files/Korvane", "C:/Users/ann/Documents", true, true},
       "C:/Users/ann/Documents"},
      {"no Documents folder", {"C:/Program Files/Korvane", "", false, true}, "C:/Program Files/Korvane"},
  };
  // An empty Documents path leaves the current folder as the last resort, even when it is both
  // unwritable and the installation folder.
  for (const auto& c : cases) EXPECT_EQ(ChooseReportFolder(c.facts), c.chosen) << c.what;
}

}  // namespace
}  // namespace korvane
