#pragma once
// The running kernel: its name, release numbers and word size.

#include <cstdint>
#include <string>
#include <string_view>

namespace korvane {

struct KernelRelease {
  uint32_t major = 0;
  uint32_t minor = 0;
  uint32_t patch = 0;  // the third number, 0 when the release has none
};

// "6.1.0-18-amd64" gives 6, 1, 0; a part that is not a number gives 0 and
// ends the reading.
KernelRelease ParseKernelRelease(std::string_view release);

// Whether a kernel of this machine name ("x86_64", "i686", ...) is 64-bit.
bool Is64BitMachine(std::string_view machine);

struct KernelInfo {
  std::string name;     // "Linux"
  std::string release;  // "6.1.0-18-amd64"
  std::string machine;  // "x86_64"
  std::string version;  // the build text: "#1 SMP PREEMPT_DYNAMIC Debian 6.1.76-1 (2024-02-01)"
};

// Throws std::system_error when uname fails.
KernelInfo ReadKernelInfo();

}  // namespace korvane
