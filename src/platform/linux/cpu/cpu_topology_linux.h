#pragma once
// Processor counts from the kernel's topology files and /proc/cpuinfo.

#include <cstdint>
#include <string>
#include <string_view>

namespace korvane {

struct PackageCores {
  uint32_t physical = 0;  // distinct cores
  uint32_t logical = 0;   // logical processors
};

// The cores of the processor package that holds the first online processor,
// read from <cpu_root>/cpuN/topology (cpu_root is normally
// /sys/devices/system/cpu). Zeros when the files are missing.
PackageCores CountPackageCores(const std::string& cpu_root);

// Whether a core runs more than one thread (simultaneous multithreading in
// use): <cpu_root>/smt/active where the kernel has it, else an online
// processor whose topology/thread_siblings_list names more than one.
bool CoresRunSeveralThreads(const std::string& cpu_root);

// The value of the first "key : value" line of a /proc/cpuinfo text; empty
// when there is none.
std::string CpuinfoValue(std::string_view cpuinfo, std::string_view key);

}  // namespace korvane
