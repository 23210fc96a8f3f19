// Tests reach nothing off this machine. When the test process may make
// namespaces (root, as in CI), it moves into a network namespace of its own
// before the first test, with only loopback up: every program a test starts
// inherits it, so a test that names a far address fails at once instead of
// sending a packet. Tests that build their own namespaces nest inside it.

#include <gtest/gtest.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "fakes/test_support_native.h"

namespace korvane::testing {
namespace {

bool BringLoopbackUp() {
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  ifreq request{};
  std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
  bool up = ::ioctl(fd, SIOCGIFFLAGS, &request) == 0;
  if (up) {
    request.ifr_flags = static_cast<short>(request.ifr_flags | IFF_UP | IFF_RUNNING);
    up = ::ioctl(fd, SIOCSIFFLAGS, &request) == 0;
  }
  ::close(fd);
  return up;
}

class PrivateNetwork : public ::testing::Environment {
 public:
  void SetUp() override {
    if (::geteuid() != 0) return;
    if (::unshare(CLONE_NEWNET) != 0) {
      std::fprintf(stderr, "tests: no private network namespace (%s)\n", std::strerror(errno));
      return;
    }
    if (!BringLoopbackUp()) std::fprintf(stderr, "tests: loopback of the private namespace stays down\n");
  }
};

[[maybe_unused]] ::testing::Environment* const kPrivateNetwork =
    ::testing::AddGlobalTestEnvironment(new PrivateNetwork);

}  // namespace
}  // namespace korvane::testing
