// A report, its HTML copy and a dump file replace their target only when
// complete; a failure leaves the old file and no temporary file behind.

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <set>
#include <stdexcept>

#include "fakes/fake_platform.h"
#include "fakes/test_support.h"
#include "report/export_report.h"
#include "report/output/html_copy.h"
#include "report/output/report_file.h"
#include "report/output/safe_output_file.h"
#include "smbios/smbios_table_builder.h"

namespace korvane {
namespace {

using testing::FakePlatform;
using testing::ReadFile;
using testing::RecordingNotifier;
using testing::ScopedReportEnvironment;
using testing::TempDir;
using testing::WriteFile;

std::set<std::string> NamesIn(const TempDir& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

struct ThrowingIdentity : testing::FakeIdentitySource {
  bool Is64BitOS() const override { throw std::runtime_error("word size query failed"); }
};

TEST(SafeReportOutputTest, AFailedExportKeepsTheOldReportAndLeavesNoTemporaryFile) {
  ScopedReportEnvironment env;
  TempDir dir;
  FakePlatform fake;
  fake.platform.identity = std::make_unique<ThrowingIdentity>();
  RecordingNotifier notifier;
  const std::string path = dir.File("r.txt");
  WriteFile(path, "old report\r\n");
  EXPECT_THROW(ExportToTextFile(path, fake.platform, notifier), std::runtime_error);
  EXPECT_EQ(ReadFile(path), "old report\r\n");
  EXPECT_EQ(NamesIn(dir), std::set<std::string>{"r.txt"});
}

TEST(SafeReportOutputTest, EveryOutputReplacesItsTargetWholeOrNotAtAll) {
  ScopedReportEnvironment env;
  TempDir dir;
  const std::string path = dir.File("out");
  WriteFile(path, "old");
  std::string reason;
  ASSERT_TRUE(WriteWholeFileSafely(path, "new content", reason)) << reason;
  EXPECT_EQ(ReadFile(path), "new content");
  WriteHtmlCopy("a<b\r\n", path);
  EXPECT_EQ(ReadFile(path), "<pre>\r\na&lt;b\r\n</pre>\r\n");
  {
    // Dropped before it is complete: the target stays as it was.
    SafeOutputFile file;
    ASSERT_TRUE(file.Open(path, reason)) << reason;
    ASSERT_TRUE(file.Write("partial", 7, reason)) << reason;
    EXPECT_EQ(NamesIn(dir).size(), 2u);  // the target and the temporary file
  }
  EXPECT_EQ(ReadFile(path), "<pre>\r\na&lt;b\r\n</pre>\r\n");
  EXPECT_EQ(NamesIn(dir), std::set<std::string>{"out"});
  EXPECT_FALSE(WriteWholeFileSafely(dir.File("no/such/out"), "x", reason));
  EXPECT_THROW(WriteHtmlCopy("x", dir.File("no/such/out.html")), ReportIoError);
  EXPECT_EQ(NamesIn(dir), std::set<std::string>{"out"});
}

TEST(SafeReportOutputTest, TheSameFileIsRecognisedByIdentityNotByName) {
  TempDir dir;
  WriteFile(dir.File("a"), "a");
  WriteFile(dir.File("b"), "b");
  std::filesystem::create_directory(dir.File("sub"));
  EXPECT_TRUE(IsSameExistingFile(dir.File("a"), dir.File("sub/../a")));
  EXPECT_FALSE(IsSameExistingFile(dir.File("a"), dir.File("b")));
  EXPECT_FALSE(IsSameExistingFile(dir.File("a"), dir.File("missing")));
  EXPECT_EQ(KindOfPath(dir.File("a")), PathKind::kRegularFile);
  EXPECT_EQ(KindOfPath(dir.File("sub")), PathKind::kDirectory);
  EXPECT_EQ(KindOfPath(dir.File("missing")), PathKind::kMissing);
}

#ifndef _WIN32
TEST(SafeReportOutputTest, ALinkAtTheTargetIsReplacedAndWhatItPointsToIsKept) {
  ScopedReportEnvironment env;
  TempDir dir;
  FakePlatform fake;
  RecordingNotifier notifier;
  WriteFile(dir.File("elsewhere.txt"), "keep");
  std::filesystem::create_symlink(dir.File("elsewhere.txt"), dir.File("r.txt"));
  ExportToTextFile(dir.File("r.txt"), fake.platform, notifier);
  EXPECT_FALSE(std::filesystem::is_symlink(dir.File("r.txt")));
  EXPECT_EQ(ReadFile(dir.File("r.txt")).rfind("Computer Info report created by Korvane at ", 0), 0u);
  EXPECT_EQ(ReadFile(dir.File("elsewhere.txt")), "keep");
}

TEST(SafeReportOutputTest, TwentyParallelExportsToOnePathLeaveOneCompleteReport) {
  ScopedReportEnvironment env;
  TempDir dir;
  FakePlatform fake;
  RecordingNotifier notifier;
  const ExportOptions pinned{[] { return std::time_t{1781523045}; }};
  const std::string expected = ExportToText(fake.platform, notifier, pinned);
  const std::string path = dir.File("r.txt");
  std::vector<pid_t> children;
  for (int i = 0; i < 20; ++i) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      try {
        ExportToTextFile(path, fake.platform, notifier, pinned);
        _exit(0);
      } catch (...) {
        _exit(1);
      }
    }
    children.push_back(child);
  }
  for (pid_t child : children) {
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_EQ(ReadFile(path), expected);
  EXPECT_EQ(NamesIn(dir), std::set<std::string>{"r.txt"});
}
#endif

// The platform's table source answers once per report, however many
// hardware sections read it.
struct CountingTable : testing::FakeSmbiosTableSource {
  mutable int reads = 0;
  SmbiosTable ReadTable() const override {
    ++reads;
    return table;
  }
};

TEST(SafeReportOutputTest, TheSmbiosTableIsReadOncePerReport) {
  ScopedReportEnvironment env;
  FakePlatform fake;
  auto counting = std::make_unique<CountingTable>();
  counting->LoadDump(testing::SmbiosFixture("lenovo-thinkpad-t430.smbios"));
  const CountingTable& table = *counting;
  fake.platform.smbios = std::move(counting);
  RecordingNotifier notifier;
  const std::string text = ExportToText(fake.platform, notifier);
  EXPECT_EQ(table.reads, 1);
  EXPECT_NE(text.find("ThinkPad"), std::string::npos);
}

}  // namespace
}  // namespace korvane
