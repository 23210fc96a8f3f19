// An X server that never answers, for the tests of the X connection's
// deadline. Everything it listens on is local to this machine.

#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace korvane::testing {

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

}  // namespace korvane::testing
