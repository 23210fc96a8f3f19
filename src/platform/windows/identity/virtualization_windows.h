#pragma once
// The evidence of a hypervisor as Windows shows it: the processor's
// hypervisor leaves and the registry's copy of the firmware strings.

#include <windows.h>

#include <functional>
#include <string>

#include "platform/virtualization.h"
#include "platform/x86/cpuid.h"

namespace korvane {

// Where the registry keeps the firmware strings; tests point them at keys
// of their own.
struct FirmwareRegistryKeys {
  HKEY root = HKEY_LOCAL_MACHINE;
  std::string bios = "HARDWARE\\DESCRIPTION\\System\\BIOS";
  std::string system = "HARDWARE\\DESCRIPTION\\System";
  std::string system_information = "SYSTEM\\CurrentControlSet\\Control\\SystemInformation";
};

class WindowsVirtualizationSource : public VirtualizationSource {
 public:
  explicit WindowsVirtualizationSource(FirmwareRegistryKeys keys = {},
                                       std::function<CpuidHypervisorEvidence()> cpuid = ReadCpuidHypervisor);
  VirtualizationEvidence Evidence() const override;

 private:
  FirmwareRegistryKeys keys_;
  std::function<CpuidHypervisorEvidence()> cpuid_;
};

}  // namespace korvane
