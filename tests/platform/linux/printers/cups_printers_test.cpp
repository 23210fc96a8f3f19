// The printer list from a running print server: Debian's cupsd, started by
// the test with a configuration of its own in a temporary folder, listening
// only on a socket there and living in a network namespace of its own; one
// printer added with lpadmin, then korvane-report asked for "Printers Info".

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

#include "fakes/test_support.h"
#include "platform/linux/child_process.h"
#include "report/report_section_bodies.h"

namespace korvane {
namespace {

constexpr char kCupsd[] = "/usr/sbin/cupsd";
constexpr char kLpadmin[] = "/usr/sbin/lpadmin";

bool IsSocket(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

// cupsd in the foreground, in a process group of its own that is stopped
// with the object, whatever the test's outcome.
class PrintServer {
 public:
  explicit PrintServer(const testing::TempDir& dir) : socket_(dir.File("cups.sock")) {
    for (const char* folder : {"root", "spool", "cache", "state", "temp", "log"}) {
      std::filesystem::create_directories(dir.File(folder));
    }
    testing::WriteFile(dir.File("cupsd.conf"), "Listen " + socket_ +
                                                   "\n"
                                                   "Browsing No\nWebInterface No\nDefaultAuthType None\n"
                                                   "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                                   "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                                   "  </Limit>\n</Policy>\n");
    testing::WriteFile(dir.File("cups-files.conf"),
                       "ServerRoot " + dir.File("root") + "\nRequestRoot " + dir.File("spool") + "\nCacheDir " +
                           dir.File("cache") + "\nStateDir " + dir.File("state") + "\nTempDir " + dir.File("temp") +
                           "\nAccessLog " + dir.File("log/access_log") + "\nErrorLog " + dir.File("log/error_log") +
                           "\nPageLog " + dir.File("log/page_log") +
                           "\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
                           "FileDevice Yes\nSandboxing Relaxed\nSystemGroup root\n");
    const std::string config = dir.File("cupsd.conf");
    const std::string files = dir.File("cups-files.conf");
    pid_ = ::fork();
    if (pid_ == 0) {
      ::setpgid(0, 0);
      // A network namespace with nothing in it: the socket file is its only way in.
      ::execl("/usr/bin/unshare", "unshare", "--net", "--", kCupsd, "-f", "-c", config.c_str(), "-s", files.c_str(),
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    if (pid_ > 0) ::setpgid(pid_, pid_);
    for (int i = 0; i < 100 && pid_ > 0 && !IsSocket(socket_); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  ~PrintServer() {
    if (pid_ <= 0) return;
    ::kill(-pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  PrintServer(const PrintServer&) = delete;
  PrintServer& operator=(const PrintServer&) = delete;

  bool Listening() const { return pid_ > 0 && IsSocket(socket_); }
  const std::string& socket() const { return socket_; }

 private:
  std::string socket_;
  pid_t pid_ = -1;
};

TEST(CupsPrintersTest, APrinterOfTheServerIsListedAndRedactionHidesItsName) {
  if (::geteuid() != 0) GTEST_SKIP() << "cupsd runs as root";
  if (::access(kCupsd, X_OK) != 0 || ::access(kLpadmin, X_OK) != 0) {
    GTEST_SKIP() << "cupsd and lpadmin are not installed (cups-daemon, cups-client)";
  }
  testing::TempDir dir;
  const PrintServer server(dir);
  ASSERT_TRUE(server.Listening()) << testing::ReadFile(dir.File("log/error_log"));
  ASSERT_EQ(
      testing::RunCommand({kLpadmin, "-h", server.socket(), "-p", "Korvane_Office", "-v", "file:///dev/null", "-E"}), 0)
      << testing::ReadFile(dir.File("log/error_log"));

  const std::vector<std::string> env = {"CUPS_SERVER=" + server.socket()};
  const auto plain = testing::CommandOutput({KORVANE_REPORT_CLI, "--sections", "printers", "-o", "-"}, env);
  ASSERT_TRUE(plain.has_value());
  EXPECT_EQ(testing::SectionBodies(*plain)["printers"], "Printer Device 0: Korvane_Office\r\n") << *plain;

  const auto redacted =
      testing::CommandOutput({KORVANE_REPORT_CLI, "--sections", "printers", "--redact", "-o", "-"}, env);
  ASSERT_TRUE(redacted.has_value());
  const std::string body = testing::SectionBodies(*redacted)["printers"];
  EXPECT_TRUE(body.starts_with("Printer Device 0: ")) << body;
  EXPECT_EQ(body.find("Korvane_Office"), std::string::npos) << body;
}

}  // namespace
}  // namespace korvane
