#pragma once
// The processor's rate in MHz.

#include <cstdint>
#include <string>

#include "platform/x86/cpuid.h"

namespace korvane {

// The base (else the maximum) frequency of cpufreq under
// <cpu_root>/cpu0/cpufreq; 0 when there is none.
uint32_t CpufreqMhz(const std::string& cpu_root);

// The time-stamp counter's rate measured over a few milliseconds; 0 on
// processors without one.
uint32_t MeasureTimeStampCounterMhz(const CpuidLeaves& leaves);

// CPUID leaf 16h, else cpufreq, else the time-stamp counter measured.
uint32_t ProcessorRateMhz(const CpuidLeaves& leaves, const std::string& cpu_root);

}  // namespace korvane
