#pragma once

#include <optional>
#include <string_view>

#include "platform/memory.h"

namespace korvane {

class LinuxMemorySource : public MemorySource {
 public:
  MemoryStatus Status() const override;
};

// The figures of a /proc/meminfo text, in bytes.
struct Meminfo {
  uint64_t total = 0;
  uint64_t available = 0;  // MemAvailable, MemFree on kernels before 3.14
  uint64_t swap_total = 0;
  uint64_t swap_free = 0;
};
// Absent when the text has no MemTotal.
std::optional<Meminfo> ParseMeminfo(std::string_view text);

}  // namespace korvane
