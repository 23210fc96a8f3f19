#pragma once
// Packages, cores and logical processors of every processor group, from the
// records of GetLogicalProcessorInformationEx. The older
// GetLogicalProcessorInformation sees only the caller's group (64 logical
// processors at most, 32 in a 32-bit process).

#include <windows.h>

#include <cstdint>
#include <vector>

namespace korvane {

struct ProcessorTopology {
  uint32_t packages = 0;
  uint32_t cores = 0;                  // of all packages
  uint32_t logical = 0;                // of all packages
  uint32_t first_package_cores = 0;    // of the first package the system lists
  uint32_t first_package_logical = 0;  // likewise
};

// Counts what the records of RelationAll (or of RelationProcessorCore and
// RelationProcessorPackage) say; a record that overruns the buffer ends the
// walk.
ProcessorTopology TopologyOfRecords(const std::vector<BYTE>& records);

// The records of this machine; empty when the system cannot tell.
std::vector<BYTE> ProcessorRecords();

}  // namespace korvane
