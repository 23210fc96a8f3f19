#pragma once

#include <string>
#include <string_view>

#include "platform/cpu.h"

namespace korvane {

class LinuxCpuSource : public CpuSource {
 public:
  CpuDescription Describe() const override;
  CpuFeatures Features() const override;
};

// The native architecture of a kernel machine name ("x86_64" is X64).
CpuArchitecture ArchitectureOfMachine(std::string_view machine);

// "<machine> Family F Model M Stepping S".
std::string CpuIdentifier(std::string_view machine, uint32_t family, uint32_t model, uint32_t stepping);

}  // namespace korvane
