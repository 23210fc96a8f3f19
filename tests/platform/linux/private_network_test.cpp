// The test process lives in a network namespace with only loopback (see
// fakes/private_network_posix.cpp): an address off this machine is refused
// at once, and loopback still works.

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

namespace korvane {
namespace {

std::vector<std::string> InterfaceNames() {
  std::vector<std::string> names;
  if (struct if_nameindex* list = ::if_nameindex(); list != nullptr) {
    for (const struct if_nameindex* entry = list; entry->if_index != 0; ++entry) names.emplace_back(entry->if_name);
    ::if_freenameindex(list);
  }
  return names;
}

// A non-blocking connect: the error it ends with at once, 0 when it is still
// under way or done.
int ConnectError(const char* address, uint16_t port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return errno;
  sockaddr_in target{};
  target.sin_family = AF_INET;
  target.sin_port = htons(port);
  ::inet_pton(AF_INET, address, &target.sin_addr);
  const int result = ::connect(fd, reinterpret_cast<const sockaddr*>(&target), sizeof target);
  const int error = result == 0 || errno == EINPROGRESS ? 0 : errno;
  ::close(fd);
  return error;
}

TEST(PrivateNetworkTest, NothingOffThisMachineIsReachable) {
  if (::geteuid() != 0) GTEST_SKIP() << "not root: the tests cannot make their private network namespace";
  // Checked before any packet could leave: only loopback exists here.
  const std::vector<std::string> names = InterfaceNames();
  ASSERT_EQ(names, std::vector<std::string>{"lo"}) << "the tests run beside the machine's own interfaces";
  EXPECT_EQ(ConnectError("192.0.2.1", 9), ENETUNREACH);
  // Loopback answers: a refused port is refused, not unreachable.
  const int refused = ConnectError("127.0.0.1", 9);
  EXPECT_TRUE(refused == ECONNREFUSED || refused == 0) << refused;
}

}  // namespace
}  // namespace korvane
