#include "platform/windows/cpu/cpu_windows.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <vector>

#include "platform/windows/support/registry_windows.h"
#include "platform/x86/cpuid.h"
#include "platform/x86/fdiv_check.h"

namespace korvane {
namespace {

constexpr char kProcessorKey[] = "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0";

struct ArchitectureCode {
  WORD windows;
  CpuArchitecture architecture;
};
constexpr std::array kArchitectures{
    ArchitectureCode{PROCESSOR_ARCHITECTURE_INTEL, CpuArchitecture::kX86},
    ArchitectureCode{PROCESSOR_ARCHITECTURE_IA64, CpuArchitecture::kIa64},
    ArchitectureCode{PROCESSOR_ARCHITECTURE_AMD64, CpuArchitecture::kX64},
};

// Cores and logical processors of the first package, from the processor
// relationships the system reports.
void CountFirstPackage(CpuDescription& cpu) {
  DWORD size = 0;
  GetLogicalProcessorInformation(nullptr, &size);
  if (size == 0) return;
  std::vector<SYSTEM_LOGICAL_PROCESSOR_INFORMATION> info(size / sizeof(SYSTEM_LOGICAL_PROCESSOR_INFORMATION) + 1);
  size = static_cast<DWORD>(info.size() * sizeof(SYSTEM_LOGICAL_PROCESSOR_INFORMATION));
  if (!GetLogicalProcessorInformation(info.data(), &size)) return;
  info.resize(size / sizeof(SYSTEM_LOGICAL_PROCESSOR_INFORMATION));
  ULONG_PTR package_mask = 0;
  for (const auto& entry : info) {
    if (entry.Relationship == RelationProcessorPackage) {
      package_mask = entry.ProcessorMask;
      break;
    }
  }
  uint32_t cores = 0;
  for (const auto& entry : info) {
    if (entry.Relationship == RelationProcessorCore &&
        (package_mask == 0 || (entry.ProcessorMask & package_mask) != 0)) {
      ++cores;
    }
  }
  const uint32_t logical =
      package_mask == 0 ? cpu.processor_count : static_cast<uint32_t>(__builtin_popcountll(package_mask));
  cpu.physical_cores = std::min<uint32_t>(cores, 255);
  cpu.logical_cores = std::min<uint32_t>(logical, 255);
}

}  // namespace

CpuDescription WindowsCpuSource::Describe() const {
  CpuDescription cpu;
  const CpuidLeaves leaves = ReadCpuidLeaves();
  const RegistryKey key(HKEY_LOCAL_MACHINE, kProcessorKey);
  cpu.vendor_id = leaves.available ? leaves.vendor_id : key.Text("VendorIdentifier").value_or("");
  cpu.name = leaves.available ? BrandName(leaves.brand) : "";
  if (cpu.name.empty()) cpu.name = key.Text("ProcessorNameString").value_or("");
  if (cpu.name.size() > 48) cpu.name.resize(48);
  cpu.identifier = key.Text("Identifier").value_or("");
  if (leaves.available) {
    const CpuSignature signature = DecodeSignature(leaves.leaf1_eax);
    cpu.family = signature.family;
    cpu.model = signature.model;
    cpu.stepping = signature.stepping;
  }
  SYSTEM_INFO info{};
  GetNativeSystemInfo(&info);
  for (const ArchitectureCode& code : kArchitectures) {
    if (code.windows == info.wProcessorArchitecture) cpu.architecture = code.architecture;
  }
  cpu.processor_count = info.dwNumberOfProcessors;
  CountFirstPackage(cpu);
  // The rate Windows measured at start ("~MHz"), when the processor has a
  // time-stamp counter to measure with.
  if (!leaves.available || HasTimeStampCounter(leaves)) cpu.raw_frequency_mhz = key.Number("~MHz").value_or(0);
  return cpu;
}

CpuFeatures WindowsCpuSource::Features() const {
  const CpuidLeaves leaves = ReadCpuidLeaves();
  CpuFeatures features = FeaturesFromCpuid(leaves);
  if (!leaves.available) {
    SYSTEM_INFO info{};
    GetNativeSystemInfo(&info);
    features.is_64bits = info.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_AMD64;
  }
  features.fdiv_ok = IsFdivOk();
  return features;
}

}  // namespace korvane
