#include "platform/linux/identity_linux.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string_view>

namespace korvane {

std::string LinuxIdentitySource::ComputerName() const {
  char name[256] = {};
  if (gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return "(Unknown)";
  std::string host(name);
  return host.substr(0, host.find('.'));
}

// The kernel's machine name tells its word size; a 32-bit build on a 64-bit
// kernel still answers true.
bool LinuxIdentitySource::Is64BitOS() const {
  utsname info{};
  if (uname(&info) != 0) throw std::runtime_error(std::string("uname failed: ") + std::strerror(errno));
  static constexpr std::string_view k64Bit[] = {"x86_64", "aarch64", "ppc64", "ppc64le", "s390x",
                                                "riscv64", "mips64", "loongarch64", "sparc64", "alpha", "ia64"};
  for (std::string_view machine : k64Bit) {
    if (machine == info.machine) return true;
  }
  return false;
}

}  // namespace korvane
