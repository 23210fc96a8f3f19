// A report, its HTML copy and a dump file replace their target only when
// complete; a failure leaves the old file and no temporary file behind.

#include <gtest/gtest.h>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#endif

#include <filesystem>
#include <set>
#include <stdexcept>

#include "fakes/fake_platform.h"
#include "fakes/test_support.h"
#include "report/export_report.h"
#include "report/output/html_copy.h"
#include "report/output/pending_output.h"
#include "report/output/report_file.h"
#include "report/output/safe_output_file.h"
#ifndef _WIN32
#include "report/output/removal_on_signal.h"
#endif
#include "smbios/smbios_table_builder.h"

namespace korvane {
namespace {

using testing::FakePlatform;
using testing::ReadFile;
using testing::RecordingNotifier;
using testing::ScopedReportEnvironment;
using testing::TempDir;
using testing::WriteFile;

// Lists hidden entries too, so a temporary file left behind shows up as an extra name. A set makes
// the comparison independent of the order in which the folder is read.
std::set<std::string> NamesIn(const TempDir& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// Makes the export fail while it collects the report's contents, not while it opens or writes the
// target.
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
  // The source's own exception type must reach the caller; it is not turned into an I/O error.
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
    // Dropped before it is placed: the target stays as it was.
    PendingOutput file;
    // The enclosing block ends the object's life without a call to Place, so its destructor has to
    // discard the prepared content before the checks that follow.
    ASSERT_TRUE(file.Prepare(path, "prepared", reason)) << reason;
  }
  EXPECT_EQ(ReadFile(path), "<pre>\r\na&lt;b\r\n</pre>\r\n");
  EXPECT_EQ(NamesIn(dir), std::set<std::string>{"out"});
  // The folder does not exist, so there is nowhere to put even a temporary file. This function
  // reports that by returning false and the HTML one by throwing; neither may create the folder.
  EXPECT_FALSE(WriteWholeFileSafely(dir.File("no/such/out"), "x", reason));
  EXPECT_THROW(WriteHtmlCopy("x", dir.File("no/such/out.html")), ReportIoError);
  EXPECT_EQ(NamesIn(dir), std::set<std::string>{"out"});
}

TEST(SafeReportOutputTest, TheSameFileIsRecognisedByIdentityNotByName) {
  TempDir dir;
  WriteFile(dir.File("a"), "a");
  WriteFile(dir.File("b"), "b");
  std::filesystem::create_directory(dir.File("sub"));
  // The folder sub has to exist, because the file system resolves sub/.. by walking through it.
  // The two spellings differ as text but lead to one file.
  EXPECT_TRUE(IsSameExistingFile(dir.File("a"), dir.File("sub/../a")));
  EXPECT_FALSE(IsSameExistingFile(dir.File("a"), dir.File("b")));
  // A missing file is the same as nothing, so the answer is false and not an error.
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
  // A result of 0 from rfind with position 0 means the text starts with this prefix. The rest of
  // the line is not compared, since it varies with the time of the export.
  EXPECT_EQ(ReadFile(dir.File("r.txt")).rfind("Computer Info report created by Korvane at ", 0), 0u);
  EXPECT_EQ(ReadFile(dir.File("elsewhere.txt")), "keep");
}

TEST(SafeReportOutputTest, ALinkAtTheTargetIsReplacedWhateverItPointsTo) {
  TempDir dir;
  // A FIFO, a device, a folder and a name that does not exist are the pointees that would block,
  // swallow the report, refuse it or be created if the link were followed.
  ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
  // A reader, so that a writer that opened the FIFO would not block.
  const int reader = open(dir.File("fifo").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  std::filesystem::create_directory(dir.File("folder"));
  for (const std::string& pointee :
       {dir.File("fifo"), std::string("/dev/null"), dir.File("folder"), dir.File("missing")}) {
    const std::string link = dir.File("out.txt");
    // From the second round on, the name holds the regular file written by the round before, and
    // create_symlink fails on an existing name. In the first round there is nothing to remove,
    // which is not an error.
    std::filesystem::remove(link);
    std::filesystem::create_symlink(pointee, link);
    std::string reason;
    EXPECT_TRUE(WriteWholeFileSafely(link, "report", reason)) << pointee << ": " << reason;
    EXPECT_FALSE(std::filesystem::is_symlink(link)) << pointee;
    EXPECT_EQ(ReadFile(link), "report") << pointee;
  }
  char buffer[16];
  // The descriptor is non-blocking, so an untouched FIFO gives 0 or -1 at once. A positive count
  // would mean that report bytes went into it.
  EXPECT_LE(read(reader, buffer, sizeof buffer), 0) << "the FIFO was written through";
  close(reader);
  EXPECT_TRUE(std::filesystem::is_fifo(dir.File("fifo")));
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("folder")));
  // Writing through the dangling link would have created this file.
  EXPECT_FALSE(std::filesystem::exists(dir.File("missing")));
}

// What a shell hands over as /dev/stdout or /dev/fd/N is written through,
// appended to what a file opened with ">>" holds.
TEST(SafeReportOutputTest, ALinkToOneOfTheProgramsDescriptorsIsWrittenThrough) {
  // The folder holds only the log, so the last check also shows that no temporary file was placed
  // beside it.
  TempDir dir;
  WriteFile(dir.File("log"), "before\n");
  const int fd = open(dir.File("log").c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  std::string reason;
  // The descriptor must still be open here, because its name under /proc/self/fd exists only as
  // long as it does. Replacing the target by a new file is impossible in that folder.
  EXPECT_TRUE(WriteWholeFileSafely("/proc/self/fd/" + std::to_string(fd), "report\n", reason)) << reason;
  close(fd);
  EXPECT_EQ(ReadFile(dir.File("log")), "before\nreport\n");
  EXPECT_EQ(NamesIn(dir), std::set<std::string>{"log"});
}

TEST(SafeReportOutputTest, NamesOfUpTo255BytesAreWritten) {
  TempDir dir;
  // 255 bytes is the usual limit for one name on Linux. A temporary name made by adding a suffix
  // to the target's name would exceed it, at 250 already with six more bytes.
  for (size_t length : {240, 250, 255}) {
    const std::string path = dir.File(std::string(length, 'n'));
    std::string reason;
    EXPECT_TRUE(WriteWholeFileSafely(path, "report", reason)) << length << ": " << reason;
    // The first write creates the file and the second replaces it; both have to cope with the long
    // name.
    EXPECT_TRUE(WriteWholeFileSafely(path, "again", reason)) << length << ": " << reason;
    EXPECT_EQ(ReadFile(path), "again");
  }
  EXPECT_EQ(NamesIn(dir).size(), 3u);
}

// Written before it is placed, the file has no name a killed program could
// leave behind (O_TMPFILE).
TEST(SafeReportOutputTest, APreparedFileHasNoNameUntilItIsPlaced) {
  TempDir dir;
  WriteFile(dir.File("r.txt"), "old");
  PendingOutput file;
  std::string reason;
  ASSERT_TRUE(file.Prepare(dir.File("r.txt"), "new", reason)) << reason;
  // A second name in the folder means that the content was prepared under a temporary name
  // instead. The skip leaves the test at this point, and the pending file is dropped by its
  // destructor.
  if (NamesIn(dir).size() != 1) GTEST_SKIP() << "the temporary folder's file system has no unnamed files (O_TMPFILE)";
  ASSERT_TRUE(file.Place(false, reason)) << reason;
  file.Finish();
  EXPECT_EQ(ReadFile(dir.File("r.txt")), "new");
  EXPECT_EQ(NamesIn(dir), std::set<std::string>{"r.txt"});
}

TEST(SafeReportOutputTest, FilesWrittenTogetherAllTakeTheirPlacesOrNone) {
  TempDir dir;
  WriteFile(dir.File("a.txt"), "old a");
  const std::string new_file = dir.File("b.html");
  std::string reason;
  // Starts at a value that is no valid index, so the 2 expected below can only come from the call.
  // The index counts from zero.
  size_t failed = 9;
  // The third target takes nothing (a full device): the first two keep, or
  // go back to, what they held.
  const OutputFile files[] = {{dir.File("a.txt"), "new a"}, {new_file, "new b"}, {"/dev/full", "x"}};
  EXPECT_FALSE(WriteFilesSafely(files, reason, &failed));
  EXPECT_EQ(failed, 2u);
  EXPECT_EQ(ReadFile(dir.File("a.txt")), "old a");
  // This target did not exist before, so going back to the old state means that it is absent
  // again, not empty.
  EXPECT_FALSE(std::filesystem::exists(new_file));
  EXPECT_EQ(NamesIn(dir), std::set<std::string>{"a.txt"});
  // Without the device the same two files succeed, which shows that the failed attempt left
  // nothing in their way.
  EXPECT_TRUE(WriteFilesSafely(std::span(files, 2), reason)) << reason;
  EXPECT_EQ(ReadFile(dir.File("a.txt")), "new a");
  EXPECT_EQ(ReadFile(new_file), "new b");
}

TEST(SafeReportOutputTest, ListedNamesAreRemovedWhenTheProgramIsStopped) {
  TempDir dir;
  const struct {
    int signal_number;
    bool ignored;  // as under nohup
  } cases[] = {{SIGTERM, false}, {SIGINT, false}, {SIGHUP, false}, {SIGHUP, true}};
  for (const auto& c : cases) {
    const std::string path = dir.File(".korvane-test.tmp");
    // Written anew in each round, since the round before may have removed it.
    WriteFile(path, "partial");
    // The signal is raised in a child, because it is meant to end the process that receives it.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The signal has to be ignored before the name is listed, as a program started under nohup
      // inherits that state.
      if (c.ignored) signal(c.signal_number, SIG_IGN);
      const int listed = RemoveOnSignal(path);
      // A separate copy, so the exit code below still tests the value that RemoveOnSignal
      // returned.
      int slot = listed;
      // Execution continues past this call only when the signal is ignored; otherwise the child
      // ends here.
      raise(c.signal_number);
      KeepOnSignal(slot);
      // _exit runs no destructors, so the child does not delete the temporary folder that the
      // parent still uses. Code 3 tells that the name could not be listed.
      _exit(listed == -1 ? 3 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (c.ignored) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
      EXPECT_TRUE(std::filesystem::exists(path)) << "an ignored signal removed the file";
    } else {
      // The child must die of the signal itself. A handler that removed the file and then exited
      // normally would fail this check.
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal_number) << c.signal_number;
      EXPECT_FALSE(std::filesystem::exists(path)) << c.signal_number;
    }
  }
}

TEST(SafeReportOutputTest, TwentyParallelExportsToOnePathLeaveOneCompleteReport) {
  ScopedReportEnvironment env;
  TempDir dir;
  FakePlatform fake;
  RecordingNotifier notifier;
  // With a fixed clock each child produces the same bytes, so whichever finishes last, a complete
  // file equals the expected text and a mixed or cut one does not.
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
        // The failure is passed on as an exit code, since an exception must not carry the child
        // back into the parent's test code.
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
  // Mutable because ReadTable is const, yet has to count its calls.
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
  // Taken before the pointer is moved. The move hands over ownership but leaves the object where
  // it is, so the reference stays valid as long as the platform holds it.
  const CountingTable& table = *counting;
  fake.platform.smbios = std::move(counting);
  RecordingNotifier notifier;
  const std::string text = ExportToText(fake.platform, notifier);
  EXPECT_EQ(table.reads, 1);
  // Shows that the single read reached the text, so the count is not met by a report without
  // hardware data.
  EXPECT_NE(text.find("ThinkPad"), std::string::npos);
}

}  // namespace
}  // namespace korvane
