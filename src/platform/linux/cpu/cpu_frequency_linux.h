#pragma once
// The processor's rate in MHz.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/x86/cpuid.h"

namespace korvane {

// The base (else the maximum) frequency of cpufreq under
// <cpu_root>/cpu0/cpufreq; 0 when there is none.
uint32_t CpufreqMhz(const std::string& cpu_root);

// The time-stamp counter's rate measured over a few milliseconds; 0 on
// processors without one.
uint32_t MeasureTimeStampCounterMhz(const CpuidLeaves& leaves);

// The counter's rate is fixed from boot on, and measuring it means waiting:
// the rate measured once in a boot is kept per user (cache_file) with the
// boot's id and given for the rest of that boot. A zero rate, an unknown
// boot or no cache file keeps nothing.
uint32_t KeptTimeStampCounterMhz(const std::string& cache_file, const std::string& boot_id,
                                 const std::function<uint32_t()>& measure);

// CPUID leaf 16h, else cpufreq, else the time-stamp counter measured (kept
// for the boot).
uint32_t ProcessorRateMhz(const CpuidLeaves& leaves, const std::string& cpu_root);

}  // namespace korvane
