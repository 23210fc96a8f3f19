// The printer query against a print service that accepts the connection and
// never answers (a loopback listener that never reads): the list is empty
// after one deadline, and a remark says why. Needs libcups.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "platform/linux/libs/cups_library_linux.h"
#include "platform/linux/printers/printers_linux.h"
#include "platform/linux/scoped_variable.h"
#include "platform/linux/support/source_notes_linux.h"

namespace korvane {
namespace {

// A TCP listener on 127.0.0.1 whose connections the kernel accepts and no
// one ever reads from.
class SilentListener {
 public:
  SilentListener() {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(fd_, 8) != 0 ||
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      return;
    }
    port_ = ntohs(address.sin_port);
  }
  ~SilentListener() {
    if (fd_ >= 0) close(fd_);
  }
  SilentListener(const SilentListener&) = delete;
  SilentListener& operator=(const SilentListener&) = delete;
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

TEST(PrintersLinuxTest, AServiceThatNeverAnswersGivesAnEmptyListAndARemarkAfterOneDeadline) {
  if (Cups() == nullptr) GTEST_SKIP() << "libcups is not installed";
  SilentListener listener;
  ASSERT_NE(listener.port(), 0) << "no loopback listener";
  const std::string server = "127.0.0.1:" + std::to_string(listener.port());
  testing::ScopedVariable cups_server("CUPS_SERVER", server.c_str());
  const auto remarks = LinuxSourceRemarks();
  remarks->Take();
  const LinuxPrinterSource source(std::chrono::milliseconds(300));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(source.PrinterNames().empty());
  const auto spent = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(remarks->Take(),
            std::vector<std::string>{"The printer list is empty: the print service did not answer within 300 ms."});
  // One deadline for the whole query, not one per request (a generous bound:
  // several requests of a second each would pass it).
  EXPECT_LT(spent, std::chrono::seconds(2));
}

TEST(PrintersLinuxTest, TheDeadlineIsSetByTheEnvironmentForTests) {
  const struct {
    const char* value;
    long long ms;
  } cases[] = {{"250", 250}, {nullptr, 1000}, {"0", 1000}, {"x", 1000}, {"700000", 1000}};
  for (const auto& c : cases) {
    testing::ScopedVariable variable("KORVANE_PRINTERS_TIMEOUT_MS", c.value);
    EXPECT_EQ(DefaultPrinterDeadline().count(), c.ms) << (c.value != nullptr ? c.value : "unset");
  }
}

}  // namespace
}  // namespace korvane
