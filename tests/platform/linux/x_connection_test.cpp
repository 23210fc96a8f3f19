// The shared X connection against servers that never answer: the report
// goes on after the deadline with the unknown forms and one remark.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fakes/fake_platform.h"
#include "fakes/test_support.h"
#include "platform/linux/desktop_linux.h"
#include "platform/linux/window_list_linux.h"
#include "platform/linux/x_display_linux.h"
#include "platform/linux/scoped_variable.h"
#include "report/export_report.h"

namespace korvane {
namespace {

using testing::FakePlatform;
using testing::ReadFile;
using testing::RecordingNotifier;
using testing::ScopedReportEnvironment;
using testing::ScopedVariable;
using testing::SplitCrLf;
using testing::TempDir;

// A listening socket that never accepts, so never answers the handshake.
// Local: the abstract socket of display :N, which Xlib tries first on Linux
// and which leaves nothing on disk. TCP: 127.0.0.1 port 6000+N with its
// queue filled, so that the next connection attempt is not even answered.
class SilentServer {
 public:
  enum Kind { kLocal, kTcpBlackhole };

  explicit SilentServer(Kind kind) {
    for (int number = 4000 + static_cast<int>(getpid() % 1000); number < 6000 && display_.empty(); ++number) {
      if (kind == kLocal ? ListenLocal(number) : ListenTcp(number)) {
        display_ = (kind == kLocal ? ":" : "127.0.0.1:") + std::to_string(number);
      }
    }
  }
  ~SilentServer() {
    for (int fd : fds_) close(fd);
  }
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;

  const std::string& display() const { return display_; }

 private:
  bool Keep(int fd, bool ok) {
    if (!ok) {
      close(fd);
      return false;
    }
    fds_.push_back(fd);
    return true;
  }

  bool ListenLocal(int number) {
    const std::string name = "/tmp/.X11-unix/X" + std::to_string(number);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + 1, name.data(), name.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const socklen_t length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    return Keep(fd, bind(fd, reinterpret_cast<sockaddr*>(&address), length) == 0 && listen(fd, 8) == 0);
  }

  bool ListenTcp(int number) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(6000 + number));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (!Keep(fd, bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && listen(fd, 0) == 0)) {
      return false;
    }
    // A backlog of 0 holds one connection; with it taken, the kernel drops
    // the handshake packets of the next one.
    const int filler = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    return Keep(filler, connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0);
  }

  std::vector<int> fds_;
  std::string display_;
};

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(XConnectionTest, AServerThatNeverAnswersCostsOneDeadlineAndOneRemark) {
  for (const SilentServer::Kind kind : {SilentServer::kLocal, SilentServer::kTcpBlackhole}) {
    const SilentServer server(kind);
    ASSERT_FALSE(server.display().empty()) << "no free display number";
    ScopedVariable display("DISPLAY", server.display().c_str());
    ScopedVariable wayland("WAYLAND_DISPLAY", nullptr);
    ScopedVariable deadline("KORVANE_X_TIMEOUT_MS", "200");
    ScopedReportEnvironment env;
    TempDir dir;
    RecordingNotifier notifier;

    // Every X source shares the one connection, as in the real platform.
    auto session = std::make_shared<XDisplaySession>();
    FakePlatform fake;
    fake.platform.desktop = std::make_unique<LinuxDesktopSource>(LinuxDesktopPaths{}, session);
    fake.platform.windows = std::make_unique<LinuxWindowListSource>(session);
    const std::string path = dir.File("report.txt");
    ExportToTextFile(path, fake.platform, notifier);

    EXPECT_EQ(session->State(), XDisplayState::kTimedOut) << server.display();
    const std::vector<std::string> lines = SplitCrLf(ReadFile(path));
    for (const char* expected : {"Color Depth: 0", "Screen Width: 0", "Refresh Rate: 0Hz", "Pixels per inch: 0",
                                 "Mouse Buttons Swapped: False", "Screen Saver Active: False"}) {
      EXPECT_TRUE(Contains(lines, expected)) << server.display() << ": " << expected;
    }
    EXPECT_TRUE(notifier.alerts.empty());
    ASSERT_EQ(notifier.remarks.size(), 1u) << server.display();
    EXPECT_NE(notifier.remarks[0].find("did not answer within 200 ms"), std::string::npos) << notifier.remarks[0];
  }
}

TEST(XConnectionTest, DeadlineFromTheEnvironment) {
  struct Case {
    const char* value;
    long ms;
  } const cases[] = {{nullptr, 1000}, {"250", 250}, {"", 1000}, {"abc", 1000}, {"-5", 1000}, {"10x", 1000}};
  for (const Case& c : cases) {
    ScopedVariable deadline("KORVANE_X_TIMEOUT_MS", c.value);
    EXPECT_EQ(DefaultXDeadline().count(), c.ms) << (c.value ? c.value : "unset");
  }
}

}  // namespace
}  // namespace korvane
