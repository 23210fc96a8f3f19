// korvane-report refuses what would destroy its own input, reads only
// regular table files, keeps standard error to its own messages and follows
// the usual command-line conventions.

#include <gtest/gtest.h>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <set>
#endif

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

#include "cli/cli_options.h"
#include "cli/cli_run.h"
#include "fakes/fake_platform.h"
#include "fakes/test_support.h"
#include "smbios/smbios_table_builder.h"

namespace korvane {
namespace {

using testing::CommandResult;
using testing::FakePlatform;
using testing::ReadFile;
using testing::RunCommand;
using testing::ScopedReportEnvironment;
using testing::SmbiosFixture;
using testing::TempDir;
using testing::WriteFile;

// The first two cases reach the dump by another spelling of its path, so comparing the strings
// would not notice that input and output are one file. The third has no table input: a report
// named r.html together with --html must leave the old r.html alone.
TEST(CliSafetyTest, AnOutputThatIsAlsoAnInputIsRefusedBeforeAnythingIsWritten) {
  ScopedReportEnvironment env;
  TempDir dir;
  const std::string dump = dir.File("d.smbios");
  const std::string dump_bytes = ReadFile(SmbiosFixture("lenovo-thinkpad-t430.smbios"));
  WriteFile(dump, dump_bytes);
  WriteFile(dir.File("r.html"), "old report");
  const struct {
    std::vector<std::string> args;
    std::string kept;  // the file that must stay as it was
    std::string content;
  } cases[] = {
      {{"--smbios-file", dump, "-o", dir.File("./d.smbios")}, dump, dump_bytes},
      {{"--find-smbios", dump, dir.File("sub/../d.smbios")}, dump, dump_bytes},
      {{"-o", dir.File("r.html"), "--html"}, dir.File("r.html"), "old report"},
  };
  // On POSIX systems "sub/../d.smbios" leads to the dump only if the folder sub exists.
  std::filesystem::create_directory(dir.File("sub"));
  for (const auto& c : cases) {
    FakePlatform fake;
    const CommandResult r = RunCommand(c.args, fake.platform);
    EXPECT_EQ(r.status, 1) << c.args[0];
    EXPECT_NE(r.err.find("refusing"), std::string::npos) << r.err;
    // The status and the message could be right even after a write; only the unchanged content
    // shows that the refusal came first.
    EXPECT_EQ(ReadFile(c.kept), c.content) << c.args[0];
  }
}

TEST(CliSafetyTest, DashOWritesTheReportToStandardOutputAndNoPath) {
  ScopedReportEnvironment env;
  FakePlatform fake;
  const CommandResult r = RunCommand({"-o", "-"}, fake.platform);
  EXPECT_EQ(r.status, 0) << r.err;
  // rfind with position 0 looks at the start of the text only, so this means "begins with".
  EXPECT_EQ(r.out.rfind("Computer Info report created by Korvane at ", 0), 0u);
  // A line with nothing but "-" would be the output name printed as if it were the path of a
  // written file.
  EXPECT_EQ(r.out.find("\n-\n"), std::string::npos);
  // Standard output has no name beside which an HTML copy could be put, so the combination is an
  // error.
  EXPECT_EQ(RunCommand({"-o", "-", "--html"}, fake.platform).status, 1);
}

#ifndef _WIN32
TEST(CliSafetyTest, ADeviceOrFifoGetsTheReportAloneAndNoHtmlCopy) {
  ScopedReportEnvironment env;
  TempDir dir;
  FakePlatform fake;
  CommandResult r = RunCommand({"-o", "/dev/null"}, fake.platform);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  r = RunCommand({"-o", "/dev/null", "--html"}, fake.platform);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("not a regular file"), std::string::npos) << r.err;

  const std::string fifo = dir.File("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string received;
  // Opening a FIFO for writing waits for a reader, so one has to run in a second thread or the
  // command would hang.
  std::thread reader([&] { received = ReadFile(fifo); });
  r = RunCommand({"-o", fifo}, fake.platform);
  // The reader ends when the command closes the FIFO; received may be looked at only after the
  // join.
  reader.join();
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(received.rfind("Computer Info report created by Korvane at ", 0), 0u);
  EXPECT_EQ(r.out, "");
}

// Each source is wrong in its own way: a FIFO without a writer blocks on opening, /dev/urandom
// never ends, /dev/null is empty and the last is a folder. The same message is expected for all
// four, and no report may be left behind.
TEST(CliSafetyTest, ATableFileThatIsNoRegularFileIsRefusedAtOnce) {
  ScopedReportEnvironment env;
  TempDir dir;
  const std::string fifo = dir.File("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& source : {fifo, std::string("/dev/urandom"), std::string("/dev/null"), dir.path()}) {
    FakePlatform fake;
    const CommandResult r = RunCommand({"-o", dir.File("r.txt"), "--smbios-file", source}, fake.platform);
    EXPECT_EQ(r.status, 1) << source;
    EXPECT_NE(r.err.find("not a file"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir.File("r.txt")));
  }
}
#endif

// Overrides the font list alone; the rest of the fake source works as usual.
struct ThrowingFonts : testing::FakeFontSource {
  std::vector<std::string> FontFamilies() const override { throw std::runtime_error("the font list failed"); }
};

TEST(CliSafetyTest, RemarksArePrintedEvenWhenALaterStepFails) {
  ScopedReportEnvironment env;
  TempDir dir;
  FakePlatform fake;
  fake.smbios->table.unavailable = SmbiosTableUnavailable::kNoPermission;
  // The last section fails, after the remark was made.
  fake.platform.fonts = std::make_unique<ThrowingFonts>();
  const CommandResult r = RunCommand({"-o", dir.File("r.txt"), "--html"}, fake.platform);
  EXPECT_EQ(r.status, 1);
  // The failure comes late, yet no half-made report may stay on the disk.
  EXPECT_FALSE(std::filesystem::exists(dir.File("r.txt")));
  EXPECT_NE(r.err.find("korvane-report: The hardware sections (SMBIOS) are empty: reading the firmware's SMBIOS "
                       "table needs root rights."),
            std::string::npos)
      << r.err;
  std::istringstream lines(r.err);
  // The error itself has to carry the prefix too, not only the remark.
  for (std::string line; std::getline(lines, line);) EXPECT_EQ(line.rfind("korvane-report: ", 0), 0u) << line;
}

// An option that takes a value takes the next argument as it is, so "--smbios-file -o" names a
// file called "-o". After "--" nothing is an option any more, which makes the "-o" there a stray
// argument and the line is refused.
TEST(CliSafetyTest, OptionsFollowTheUsualConventions) {
  const struct {
    std::vector<std::string> args;
    std::string output;
    std::string smbios_file;
  } accepted[] = {
      {{"-oFILE"}, "FILE", ""},
      {{"--output=FILE", "--smbios-file=D"}, "FILE", "D"},
      {{"-o", "-"}, "-", ""},
      {{"-o", "F", "--"}, "F", ""},
      {{"--smbios-file", "-o"}, "", "-o"},
  };
  for (const auto& c : accepted) {
    const CliOptions options = ParseCliOptions(c.args);
    // An option that was not given reads as an empty text here, so the empty strings in the table
    // mean "not set".
    EXPECT_EQ(options.output.value_or(""), c.output) << c.args[0];
    EXPECT_EQ(options.smbios_file.value_or(""), c.smbios_file) << c.args[0];
  }
  EXPECT_EQ(ParseCliOptions({"--save-smbios=S"}).save_smbios, "S");
  EXPECT_EQ(ParseCliOptions({"--find-smbios=I", "F"}).find_smbios, std::pair(std::string("I"), std::string("F")));
  // Besides stray arguments and a value for a plain switch, these pair the two table commands with
  // options that belong to a report run.
  const std::vector<std::string> refused[] = {
      {"--", "-o", "F"},
      {"stray"},
      {"--html=yes"},
      {"--save-smbios", "S", "-o", "F"},
      {"--save-smbios", "S", "--html"},
      {"--find-smbios", "I", "F", "--smbios-file", "D"},
      {"--find-smbios", "I", "F", "-o", "R"},
  };
  for (const auto& args : refused) EXPECT_THROW(ParseCliOptions(args), std::invalid_argument) << args.back();
}

TEST(CliSafetyTest, AFailedWriteToStandardOutputIsAnError) {
  FakePlatform fake;
  std::ostringstream out, err;
  // With badbit set, every write to the stream fails, as on a closed or full output. Even --help
  // must then end with status 1 and say so on the other stream.
  out.setstate(std::ios::badbit);
  EXPECT_EQ(RunReportCommand({"--help"}, fake.platform, out, err), 1);
  EXPECT_EQ(err.str(), "korvane-report: cannot write to standard output\n");
}

#ifndef _WIN32
// The program itself: output to a full device, and standard error as a user
// whose home cannot be written (GLib's dconf complains there).
int Shell(const std::string& command) {
  // std::system returns a wait status, not an exit code. Where the shell did not exit normally the
  // result is -1, which no exit code equals, so it never passes for success.
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CliSafetyTest, TheProgramFailsOnAFullStandardOutput) {
  // Writes to /dev/full fail as on a full disk.
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "/dev/full is not available";
  EXPECT_NE(Shell(std::string(KORVANE_REPORT_CLI) + " --help >/dev/full 2>/dev/null"), 0);
  // Here standard output is closed altogether, so there is nothing to write to.
  EXPECT_NE(Shell(std::string(KORVANE_REPORT_CLI) + " --version >&- 2>/dev/null"), 0);
  // The same options with a working output must succeed, which shows that the failures above come
  // from the output and not from the options.
  EXPECT_EQ(Shell(std::string(KORVANE_REPORT_CLI) + " --version >/dev/null"), 0);
  EXPECT_EQ(Shell(std::string(KORVANE_REPORT_CLI) + " --help >/dev/null"), 0);
}

TEST(CliSafetyTest, StandardErrorHoldsOnlyTheProgramsOwnMessages) {
  // Only root can switch to another user, and setpriv does the switching.
  if (geteuid() != 0 || Shell("command -v setpriv >/dev/null") != 0) {
    GTEST_SKIP() << "needs root and setpriv to run as nobody";
  }
  TempDir dir;
  // The program runs as user 65534 and has to create r.txt in this folder, which belongs to root.
  chmod(dir.path().c_str(), 0777);
  WriteFile(dir.File("a-file"), "");
  // Caches that cannot be made: no home, /proc, a file, an empty name. Mesa
  // and fontconfig would complain on standard error.
  for (const std::string& cache : {std::string("-u XDG_CACHE_HOME"), std::string("XDG_CACHE_HOME=/proc"),
                                   "XDG_CACHE_HOME=" + dir.File("a-file"), std::string("XDG_CACHE_HOME=")}) {
    // Opened by the shell, still as root, and emptied by the redirection in each round, so it
    // holds the messages of one run.
    const std::string err = dir.File("err");
    // The cache part is either an option of env or an assignment. It has to stand before HOME=,
    // since env takes its options first.
    std::string command = "cd / && env -u XDG_RUNTIME_DIR " + cache;
    command += " HOME=/nonexistent setpriv --reuid=65534 --regid=65534 --clear-groups " KORVANE_REPORT_CLI " -o ";
    command += dir.File("r.txt");
    command += " >/dev/null 2>";
    command += err;
    EXPECT_EQ(Shell(command), 0) << ReadFile(err);
    std::istringstream lines(ReadFile(err));
    for (std::string line; std::getline(lines, line);) {
      EXPECT_EQ(line.rfind("korvane-report: ", 0), 0u) << cache << ": " << line;
    }
  }
}

// The per-user files a user can put in place: FIFOs and links to /dev/zero
// there neither hold the report nor feed it without end, as root and as a
// user; where a value is lost, a remark names the file.
TEST(CliSafetyTest, AFifoOrADeviceInPlaceOfAUserFileIsSkipped) {
  // Root makes both passes, first as itself and then as user 65534; anyone else makes only the
  // first, under their own id.
  const bool root = geteuid() == 0;
  if (root && Shell("command -v setpriv >/dev/null") != 0) GTEST_SKIP() << "needs setpriv to run as nobody";
  for (const bool as_nobody : {false, true}) {
    if (as_nobody && !root) continue;
    TempDir dir;
    chmod(dir.path().c_str(), 0777);
    const std::string home = dir.File("home");
    const std::string units = home + "/.config/systemd/user/default.target.wants";
    for (const std::string& folder :
         {home + "/.cache/korvane", units, home + "/.local/share/applications", home + "/.config/fontconfig"}) {
      std::filesystem::create_directories(folder);
    }
    for (const std::string& fifo : {home + "/.cache/korvane/tsc-rate", home + "/.cache/korvane/fontconfig",
                                    home + "/.cache/korvane/opengl-version", units + "/fifo.service",
                                    home + "/.local/share/applications/fifo.desktop", home + "/.config/user-dirs.dirs",
                                    home + "/.config/fontconfig/fonts.conf"}) {
      // Nobody ever writes to these FIFOs, so a plain open for reading would wait forever.
      ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0) << fifo;
    }
    // The link's own type says nothing; what it leads to is a device that never ends, so a reader
    // that follows it must check the target.
    std::filesystem::create_symlink("/dev/zero", units + "/zero.service");
    std::filesystem::create_symlink("/dev/zero", home + "/.local/share/applications/zero.desktop");
    // The files have to belong to the user the program will run as, as they would in a real home.
    if (as_nobody) Shell("chown -R 65534:65534 " + home);
    const std::string err = dir.File("err");
    // With the XDG variables gone, the folders follow from HOME by their defaults, .config,
    // .local/share and .cache, which is where the FIFOs lie.
    std::string command = "cd / && env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME HOME=" + home;
    // Turns a hang into a failure: after 300 seconds the run is stopped and timeout itself exits
    // with a status other than 0.
    command += " timeout 300 ";
    if (as_nobody) command += "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    command += KORVANE_REPORT_CLI " -o ";
    command += dir.File("r.txt");
    command += " >/dev/null 2>";
    command += err;
    EXPECT_EQ(Shell(command), 0) << (as_nobody ? "as nobody: " : "") << ReadFile(err);
    EXPECT_EQ(ReadFile(dir.File("r.txt")).rfind("Computer Info report created by Korvane at ", 0), 0u);
    const std::string remarks = ReadFile(err);
    // The FIFOs in the korvane cache folder are not in this list; for them the test asks only that
    // the run ends well.
    for (const std::string& skipped :
         {units + "/fifo.service", units + "/zero.service", home + "/.local/share/applications/fifo.desktop",
          home + "/.local/share/applications/zero.desktop", home + "/.config/user-dirs.dirs"}) {
      EXPECT_NE(remarks.find("korvane-report: Skipped " + skipped + ": it is no regular file."), std::string::npos)
          << skipped << " in:\n"
          << remarks;
    }
    // The font settings have a remark of their own wording, which names what is lost before the
    // file.
    EXPECT_NE(remarks.find("korvane-report: Skipped the fonts and font smoothing: " + home +
                           "/.config/fontconfig/fonts.conf is no regular file."),
              std::string::npos)
        << remarks;
  }
}

// However the program is stopped (TERM, INT, HUP, KILL), and whenever, it
// leaves no temporary file beside its report.
TEST(CliSafetyTest, AStoppedRunLeavesNoTemporaryFile) {
  TempDir dir;
  WriteFile(dir.File("r.txt"), "old report");
  // SIGKILL cannot be caught, so cleaning up in a signal handler would not be enough to pass.
  const int signals[] = {SIGKILL, SIGTERM, SIGINT, SIGHUP};
  // Twelve runs give each signal three turns at different moments: SIGKILL comes after 40, 520 and
  // 1000 ms, and the last run gets SIGHUP after 40 + 120 * 11 = 1360 ms.
  for (int i = 0; i < 12; ++i) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      execl(KORVANE_REPORT_CLI, KORVANE_REPORT_CLI, "-o", dir.File("r.txt").c_str(), static_cast<char*>(nullptr));
      // Reached only if the program could not be started. _exit leaves without running the test
      // program's exit handlers or flushing its buffers a second time.
      _exit(127);
    }
    // Spread over the run, from its start to after its end.
    std::this_thread::sleep_for(std::chrono::milliseconds(40 + 120 * i));
    // If the run is already over, the child still waits to be collected, so its id cannot have
    // gone to another process.
    kill(child, signals[i % 4]);
    int status = 0;
    // The folder may be listed only once the child is gone, or a file it was still working on
    // would be counted.
    waitpid(child, &status, 0);
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      names.insert(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::set<std::string>{"r.txt"}) << "after " << 40 + 120 * i << " ms";
    const std::string report = ReadFile(dir.File("r.txt"));
    // Either report is fine, depending on when the signal came. An empty file, or one that starts
    // in any other way, is not.
    EXPECT_TRUE(report == "old report" || report.rfind("Computer Info report created by Korvane at ", 0) == 0);
  }
}
#endif

}  // namespace
}  // namespace korvane
