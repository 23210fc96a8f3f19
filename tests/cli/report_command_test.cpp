/*
 * Runs the report command against a fake platform and checks its exit status, both output streams
 * and the files it leaves. A successful report run prints the path of the text report; a failed
 * run gives status 1, a message with the program's prefix and no new report. The current folder
 * belongs to the whole process, so tests that rely on the default path save it, move into a
 * temporary folder and go back before that folder is removed. Each test builds its own fake, and
 * changes to it must be made before the command runs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <sstream>

#include "cli/cli_run.h"
#include "fakes/fake_platform.h"
#include "fakes/test_support.h"

namespace korvane {
namespace {

using testing::CommandResult;
using testing::FakePlatform;
using testing::RunCommand;
using testing::ScopedReportEnvironment;
using testing::TempDir;

TEST(ReportCommandTest, WritesTheReportAndItsHtmlCopy) {
  ScopedReportEnvironment env;
  TempDir dir;
  FakePlatform fake;
  const std::string path = dir.File("out.txt");
  const CommandResult r = RunCommand({"-o", path, "--html"}, fake.platform);
  EXPECT_EQ(r.status, 0) << r.err;
  // Only the text report's path is printed; the HTML copy is not mentioned.
  EXPECT_EQ(r.out, path + "\n");
  EXPECT_EQ(testing::ReadFile(path).rfind("Computer Info report created by Korvane at ", 0), 0u);
  // The copy lies beside the report with the extension replaced, and holds the report's text after
  // a <pre> line.
  EXPECT_EQ(testing::ReadFile(dir.File("out.html")).rfind("<pre>\r\nComputer Info report", 0), 0u);
}

TEST(ReportCommandTest, AFailingSectionEndsTheRunBeforeTheHtmlCopy) {
  // Makes one query of the identity source throw, to show what an exception in the middle of a
  // report leads to.
  struct ThrowingIdentity : testing::FakeIdentitySource {
    bool Is64BitOS() const override { throw std::runtime_error("word size query failed"); }
  };
  ScopedReportEnvironment env;
  TempDir dir;
  FakePlatform fake;
  fake.platform.identity = std::make_unique<ThrowingIdentity>();
  const std::string path = dir.File("out.txt");
  const CommandResult r = RunCommand({"-o", path, "--html"}, fake.platform);
  EXPECT_EQ(r.status, 1);
  // The exception's text becomes the whole message, after the program's prefix.
  EXPECT_EQ(r.err, "korvane-report: word size query failed\n");
  EXPECT_EQ(r.out, "");
  // The text report must be missing as well: sections finished before the exception may not remain
  // as a partial file.
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_FALSE(std::filesystem::exists(dir.File("out.html")));
}

TEST(ReportCommandTest, DefaultPathIsTheCurrentFolderAndTheComputerName) {
  ScopedReportEnvironment env;
  TempDir dir;
  FakePlatform fake;
  fake.identity->computer_name = "PC-07";
  const std::filesystem::path saved = std::filesystem::current_path();
  // With no arguments the report goes to the current folder, so the test moves into its temporary
  // one.
  std::filesystem::current_path(dir.path());
  const CommandResult r = RunCommand({}, fake.platform);
  // Done before the checks, and before the temporary folder is deleted with the process still in
  // it.
  std::filesystem::current_path(saved);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, dir.File("PC-07.txt") + "\n");
  EXPECT_FALSE(testing::ReadFile(dir.File("PC-07.txt")).empty());
}

#ifndef _WIN32
// (Windows refuses control characters in the folder name this test makes.)
TEST(ReportCommandTest, TheDefaultNameHidesTheHostWhenRedactedAndHoldsNoControlCharacter) {
  ScopedReportEnvironment env;
  TempDir dir;
  // Control characters and slashes become underscores: "../up" turns into ".._up.txt" and cannot
  // lead out of the folder. A name that is only ".." falls back to "report.txt", and --redact uses
  // a fixed name whatever the computer is called.
  const struct {
    const char* computer_name;
    bool redact;
    const char* file;
  } cases[] = {
      {"PC-07", true, "redacted-report.txt"},
      {"evil\nhost\x1b[2J", false, "evil_host_[2J.txt"},
      {"../up", false, ".._up.txt"},
      {"..", false, "report.txt"},
  };
  // The folder's own name holds a control character too: it is printed as "?".
  const std::string folder = dir.File("in\x1b[1mside");
  std::filesystem::create_directory(folder);
  const std::filesystem::path saved = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  for (const auto& c : cases) {
    FakePlatform fake;
    fake.identity->computer_name = c.computer_name;
    const CommandResult r =
        RunCommand(c.redact ? std::vector<std::string>{"--redact"} : std::vector<std::string>{}, fake.platform);
    EXPECT_EQ(r.status, 0) << r.err;
    // Only the printed path is altered; the next check finds the file under the folder's real
    // name, control character included.
    EXPECT_EQ(r.out, dir.File("in?[1mside/") + c.file + "\n");
    EXPECT_TRUE(std::filesystem::is_regular_file(folder + "/" + c.file)) << c.file;
  }
  std::filesystem::current_path(saved);
}
#endif

TEST(ReportCommandTest, TheReportAndItsHtmlCopyAreReplacedTogetherOrNotAtAll) {
  ScopedReportEnvironment env;
  TempDir dir;
  FakePlatform fake;
  const std::string path = dir.File("out.txt");
  // The old content shows later whether the report was touched.
  testing::WriteFile(path, "old report");
  // A folder where the HTML copy would go: nothing is written.
  std::filesystem::create_directory(dir.File("out.html"));
  const CommandResult r = RunCommand({"-o", path, "--html"}, fake.platform);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("out.html"), std::string::npos) << r.err;
  // The text report could have been written by itself, but it must keep its old content when its
  // copy cannot be made.
  EXPECT_EQ(testing::ReadFile(path), "old report");
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("out.html")));
}

TEST(ReportCommandTest, ErrorsGoToStandardErrorWithStatusOne) {
  ScopedReportEnvironment env;
  TempDir dir;
  FakePlatform fake;
  // The last case names a folder that does not exist, so the failure comes from the file and its
  // path must be in the message.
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
    // rfind with position 0 requires the prefix at the very start.
    EXPECT_EQ(r.err.rfind("korvane-report: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(c.needle), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

TEST(ReportCommandTest, HelpAndVersion) {
  FakePlatform fake;
  const CommandResult help = RunCommand({"--help"}, fake.platform);
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("Usage: korvane-report ")) << help.out;
  EXPECT_EQ(help.err, "");
  const CommandResult version = RunCommand({"--version"}, fake.platform);
  EXPECT_EQ(version.status, 0);
  // Compared in full, so a new version number has to be entered here too.
  EXPECT_EQ(version.out, "korvane-report 1.0\n");
}

}  // namespace
}  // namespace korvane
