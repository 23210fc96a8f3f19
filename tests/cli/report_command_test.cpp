#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "cli/report_command.h"
#include "fakes/fake_platform.h"
#include "fakes/test_support.h"

namespace korvane {
namespace {

using testing::FakePlatform;
using testing::ScopedReportEnvironment;
using testing::TempDir;

struct CommandResult {
  int status;
  std::string out;
  std::string err;
};

CommandResult RunCommand(const std::vector<std::string>& args, Platform& platform) {
  std::ostringstream out, err;
  const int status = RunReportCommand(args, platform, out, err);
  return {status, out.str(), err.str()};
}

TEST(ReportCommandTest, WritesTheReportAndItsHtmlCopy) {
  ScopedReportEnvironment env;
  TempDir dir;
  FakePlatform fake;
  const std::string path = dir.File("out.txt");
  const CommandResult r = RunCommand({"-o", path, "--html"}, fake.platform);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, path + "\n");
  EXPECT_EQ(testing::ReadFile(path).rfind("Computer Info report created by Korvane at ", 0), 0u);
  EXPECT_EQ(testing::ReadFile(dir.File("out.html")).rfind("<pre>\r\nComputer Info report", 0), 0u);
}

TEST(ReportCommandTest, DefaultPathIsTheCurrentFolderAndTheComputerName) {
  ScopedReportEnvironment env;
  TempDir dir;
  FakePlatform fake;
  fake.identity->computer_name = "PC-07";
  const std::filesystem::path saved = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  const CommandResult r = RunCommand({}, fake.platform);
  std::filesystem::current_path(saved);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, dir.File("PC-07.txt") + "\n");
  EXPECT_FALSE(testing::ReadFile(dir.File("PC-07.txt")).empty());
}

TEST(ReportCommandTest, ErrorsGoToStandardErrorWithStatusOne) {
  ScopedReportEnvironment env;
  TempDir dir;
  FakePlatform fake;
  const struct {
    std::vector<std::string> args;
    std::string needle;
  } cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"-o"}, "needs a value"},
      {{"-o", dir.File("none/r.txt")}, dir.File("none/r.txt")},
  };
  for (const auto& c : cases) {
    const CommandResult r = RunCommand(c.args, fake.platform);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.rfind("korvane-report: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(c.needle), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

TEST(ReportCommandTest, HelpAndVersion) {
  FakePlatform fake;
  EXPECT_NE(RunCommand({"--help"}, fake.platform).out.find("Usage: korvane-report"), std::string::npos);
  EXPECT_EQ(RunCommand({"--version"}, fake.platform).out, "korvane-report 1.0\n");
}

}  // namespace
}  // namespace korvane
