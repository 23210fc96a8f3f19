#pragma once
// Physical, page-file and address-space memory figures.

#include <cstdint>

namespace korvane {

// All figures in bytes, except the two addresses.
struct MemoryStatus {
  uint64_t physical_total = 0;
  uint64_t physical_available = 0;
  // The commit limit (physical memory plus page or swap files) and what of
  // it is still available.
  uint64_t commit_total = 0;
  uint64_t commit_available = 0;
  // This program's user address space and the part of it not in use.
  uint64_t virtual_total = 0;
  uint64_t virtual_available = 0;
  uint64_t extended_virtual_available = 0;
  uint64_t min_app_address = 0;
  uint64_t max_app_address = 0;  // the highest user address
};

class MemorySource {
 public:
  virtual ~MemorySource() = default;
  // Throws when the system's memory figures cannot be read.
  virtual MemoryStatus Status() const = 0;
};

}  // namespace korvane
