/*
 * Turns what uname reports into plain values. ReadKernelInfo copies the strings out of the system
 * call, while the two parsers work on the text they are given and make no system call. A failed
 * call is thrown, but text that cannot be parsed only gives zeros or false.
 */
#include "platform/linux/identity/kernel_release_linux.h"

#include <sys/utsname.h>

#include <cerrno>
#include <system_error>

namespace korvane {

KernelRelease ParseKernelRelease(std::string_view release) {
  uint32_t numbers[3] = {};
  size_t at = 0;
  for (uint32_t& number : numbers) {
    const size_t start = at;
    // The bound keeps the arithmetic inside 32 bits: at most 99999999 * 10 + 9 = 999999999. A
    // tenth digit is left unread, is not a dot, and so ends the parse below.
    while (at < release.size() && release[at] >= '0' && release[at] <= '9' && number < 100000000) {
      number = number * 10 + static_cast<uint32_t>(release[at++] - '0');
    }
    if (at == start || at == release.size() || release[at] != '.') break;
    ++at;
  }
  return {numbers[0], numbers[1], numbers[2]};
}

bool Is64BitMachine(std::string_view machine) {
  static constexpr std::string_view kMachines64Bit[] = {"x86_64", "aarch64", "aarch64_be", "ppc64",       "ppc64le",
                                                        "s390x",  "riscv64", "mips64",     "loongarch64", "sparc64",
                                                        "alpha",  "ia64",    "parisc64"};
  for (std::string_view name : kMachines64Bit) {
    if (name == machine) return true;
  }
  return false;
}

KernelInfo ReadKernelInfo() {
  utsname info{};
  if (uname(&info) != 0) throw std::system_error(errno, std::generic_category(), "uname failed");
  return {info.sysname, info.release, info.machine, info.version};
}

}  // namespace korvane
