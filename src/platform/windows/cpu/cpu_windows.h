#pragma once
// Processor values from the processor itself (CPUID), the native system
// information and the processor key of the registry.

#include "platform/cpu.h"

namespace korvane {

class WindowsCpuSource : public CpuSource {
 public:
  CpuDescription Describe() const override;
  CpuFeatures Features() const override;
};

}  // namespace korvane
