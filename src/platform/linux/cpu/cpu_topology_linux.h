#pragma once
// Processor counts from the kernel's topology files and /proc/cpuinfo.

#include <cstdint>
#include <string>
#include <string_view>

namespace korvane {

struct CoreCounts {
  // The processor package that holds the first online processor.
  uint32_t physical = 0;  // its distinct cores
  uint32_t logical = 0;   // its logical processors
  // The whole machine.
  uint32_t packages = 0;  // distinct physical packages (sockets) in use
  uint32_t cores = 0;     // distinct cores of all packages together
};

// Counts the online processors from <cpu_root>/cpuN/topology (cpu_root is
// normally /sys/devices/system/cpu). Zeros when the files are missing.
CoreCounts CountCores(const std::string& cpu_root);

// Whether a core runs more than one thread (simultaneous multithreading in
// use): <cpu_root>/smt/active where the kernel has it, else an online
// processor whose topology/thread_siblings_list names more than one.
bool CoresRunSeveralThreads(const std::string& cpu_root);

// The value of the first "key : value" line of a /proc/cpuinfo text; empty
// when there is none.
std::string CpuinfoValue(std::string_view cpuinfo, std::string_view key);

}  // namespace korvane
