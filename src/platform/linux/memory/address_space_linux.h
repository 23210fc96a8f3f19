#pragma once
// This process's user address space: its limits and what of it is in use.

#include <cstdint>
#include <string_view>

namespace korvane {

// The highest address a mapping of this process can reach, found by asking
// the kernel to place one page (never over an existing mapping) at addresses
// chosen by bisection. 0 when the kernel cannot be asked this way.
uint64_t HighestUserAddress();

// The bytes of the mappings listed in a /proc/<pid>/maps text that lie
// within [low, high].
uint64_t MappedBytesWithin(std::string_view maps, uint64_t low, uint64_t high);

}  // namespace korvane
