#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <ctime>

#include "fakes/fake_platform.h"
#include "fakes/test_support.h"
#include "report/export_report.h"
#include "report/format/regional_settings.h"
#include "report/output/report_file.h"

namespace korvane {
namespace {

using testing::FakePlatform;
using testing::ReadFile;
using testing::RecordingNotifier;
using testing::ScopedReportEnvironment;
using testing::SplitCrLf;
using testing::TempDir;

const char* const kTitles[36] = {"Computer ID",
                                 "OS Info",
                                 "System Info",
                                 "Base Board Info",
                                 "Enclosure Info",
                                 "BIOS Info",
                                 "CPU Info",
                                 "General CPU Info",
                                 "Memory Info",
                                 "Memory Device Information",
                                 "Memory Device Mapped Address Information",
                                 "Network Info",
                                 "Drives Info",
                                 "Keyboard Stat",
                                 "Date, Time and Localization Info",
                                 "Screen Info",
                                 "Mouse Info",
                                 "Built-in Pointing Device Information",
                                 "Port Connector Information",
                                 "System Slot Information",
                                 "OnBoard System Information",
                                 "Cooling Device Information",
                                 "Temperature Probe Information",
                                 "Misc Info",
                                 "System Folders Info",
                                 "Printers Info",
                                 "APM Info",
                                 "Battery Information",
                                 "Installed Applications",
                                 "Running Process",
                                 "Environment Info",
                                 "Machine Auto Runs",
                                 "User Auto Runs",
                                 "User Startup Folder",
                                 "Machine Startup Folder",
                                 "Installed Fonts"};

class ReportFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake_.locale->regional.short_date_format = "%Y-%m-%d";
    fake_.locale->regional.long_time_format = "%H:%M:%S";
  }

  std::string Export(std::time_t moment) {
    const std::string path = dir_.File("report.txt");
    ExportOptions options;
    options.clock = [moment] { return moment; };
    ExportToTextFile(path, fake_.platform, notifier_, options);
    return ReadFile(path);
  }

  testing::ScopedUtcZone utc_;
  ScopedReportEnvironment env_;
  TempDir dir_;
  FakePlatform fake_;
  RecordingNotifier notifier_;
};

TEST_F(ReportFrameTest, HeaderDashesAndAllSectionHeadingsInOrder) {
  const std::string text = Export(1781523045);  // 2026-06-15 11:30:45 UTC
  ASSERT_GE(text.size(), 2u);
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  // Every line end is CR LF: no lone LF or CR anywhere.
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "lone LF at " << i;
    }
    if (text[i] == '\r') {
      ASSERT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "lone CR at " << i;
    }
  }
  const std::vector<std::string> lines = SplitCrLf(text);
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[0], "Computer Info report created by Korvane at 2026-06-15 11:30:45");
  EXPECT_EQ(lines[1], std::string(68, '-'));
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], "Computer ID");
  EXPECT_EQ(lines[4], "-----------");

  size_t from = 2;
  for (const char* title : kTitles) {
    size_t at = from;
    while (at + 2 < lines.size() && !(lines[at] == "" && lines[at + 1] == title)) ++at;
    ASSERT_LT(at + 2, lines.size()) << "missing or out of order: " << title;
    EXPECT_EQ(lines[at + 2], std::string(std::string(title).size(), '-')) << title;
    from = at + 3;
  }
}

TEST_F(ReportFrameTest, MidnightHeaderHasTheDateAlone) {
  const std::vector<std::string> lines = SplitCrLf(Export(1781481600));  // 2026-06-15 00:00:00 UTC
  EXPECT_EQ(lines[0], "Computer Info report created by Korvane at 2026-06-15");
}

TEST_F(ReportFrameTest, ReplacesAnExistingFile) {
  testing::WriteFile(dir_.File("report.txt"), std::string(200000, 'x'));
  const std::string text = Export(1781523045);
  EXPECT_EQ(text.find("xxxx"), std::string::npos);
  EXPECT_EQ(text.rfind("Computer Info report", 0), 0u);
}

struct BadPathCase {
  const char* name;
  std::string path;
};

TEST_F(ReportFrameTest, UnopenablePathFailsNamingPathAndReason) {
  std::filesystem::create_directory(dir_.File("folder"));
  const BadPathCase cases[] = {
      {"missing folder", dir_.File("no/such/report.txt")},
      {"a directory", dir_.File("folder")},
  };
  for (const BadPathCase& c : cases) {
    try {
      ExportToTextFile(c.path, fake_.platform, notifier_);
      ADD_FAILURE() << c.name << ": no error";
    } catch (const ReportIoError& e) {
      EXPECT_NE(std::string(e.what()).find(c.path), std::string::npos) << c.name << ": " << e.what();
    }
  }
}

// fork, setuid and /dev/full are POSIX; the Windows tests check the write
// path under Wine separately.
#ifndef _WIN32
TEST_F(ReportFrameTest, ReadOnlyFileFailsBeforeAnyLine) {
  // Root may write a read-only file, so the attempt runs as "nobody" in a child.
  const std::string path = dir_.File("readonly.txt");
  testing::WriteFile(path, "keep");
  chmod(path.c_str(), 0444);
  chmod(dir_.path().c_str(), 0755);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
    try {
      ExportToTextFile(path, fake_.platform, notifier_);
      _exit(1);
    } catch (const ReportIoError&) {
      _exit(0);
    } catch (...) {
      _exit(2);
    }
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 3) GTEST_SKIP() << "cannot drop privileges to test a read-only file";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadFile(path), "keep");
}

TEST_F(ReportFrameTest, FailedWriteEndsExportAndTheNextExportWorks) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "/dev/full is not available";
  EXPECT_THROW(ExportToTextFile("/dev/full", fake_.platform, notifier_), ReportIoError);
  EXPECT_NO_THROW(Export(1781523045));
}

TEST(ReportFileTest, WriteFailureIsReportedAndTheFileClosed) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "/dev/full is not available";
  ReportFile file;
  file.Open("/dev/full");
  bool failed = false;
  try {
    for (int i = 0; i < 100000 && !failed; ++i) file.WriteReportLine(ReportLine("0123456789"));
    file.Close();
  } catch (const ReportIoError& e) {
    failed = true;
    EXPECT_NE(std::string(e.what()).find("/dev/full"), std::string::npos);
  }
  EXPECT_TRUE(failed);
  file.Close();
  EXPECT_FALSE(file.IsOpen());
}

#endif  // _WIN32

TEST(ReportFileTest, FirmwareBytesAndSubstitutesReachTheFile) {
  ScopedReportEnvironment env("ISO-8859-1");
  TempDir dir;
  ReportFile file;
  file.Open(dir.File("r.txt"));
  file.WriteReportLine(ReportLine("Vendor: ") << Bytes{"Caf\xE9"});
  file.WriteReportLine(Format("Product: %s", {Bytes{"\xE9"}}));
  file.WriteReportLine(ReportLine("Current User: \u0416ohn"));
  file.WriteReportLine(ReportLine());
  file.WriteSectionHeading("Title");
  file.Close();
  EXPECT_EQ(ReadFile(dir.File("r.txt")),
            "Vendor: Caf\xE9\r\nProduct: \xE9\r\nCurrent User: ?ohn\r\n\r\n\r\nTitle\r\n-----\r\n");
}

}  // namespace
}  // namespace korvane
