/*
 * Describes the processor and its features, preferring CPUID and falling back to the registry and
 * the native system information. Describe combines the identity strings, the signature, the native
 * architecture and the counts taken over all processor groups. Features decodes the CPUID leaves
 * and adds the outcome of the division check. Both methods read the leaves afresh, so neither
 * depends on the other having run.
 */
#include "platform/windows/cpu/cpu_windows.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <optional>

#include "platform/windows/cpu/processor_topology_windows.h"
#include "platform/windows/identity/identity_windows.h"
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

// The native architecture: IsWow64Process2 where the system has it (an x64
// program emulated on ARM64 is told AMD64 by GetNativeSystemInfo), else
// GetNativeSystemInfo.
CpuArchitecture NativeArchitecture() {
  struct MachineCode {
    USHORT machine;
    CpuArchitecture architecture;
  };
  static constexpr MachineCode kMachines[] = {{IMAGE_FILE_MACHINE_I386, CpuArchitecture::kX86},
                                              {IMAGE_FILE_MACHINE_IA64, CpuArchitecture::kIa64},
                                              {IMAGE_FILE_MACHINE_AMD64, CpuArchitecture::kX64}};
  // An unset or unknown machine falls through to the older query below. A known machine that is
  // not in the table, such as ARM64, returns kOther here, so the older query cannot report it as
  // AMD64.
  if (const std::optional<USHORT> native = NativeMachineOfProcess(); native && *native != IMAGE_FILE_MACHINE_UNKNOWN) {
    for (const MachineCode& code : kMachines) {
      if (code.machine == *native) return code.architecture;
    }
    return CpuArchitecture::kOther;
  }
  SYSTEM_INFO info{};
  // The native variant is needed because GetSystemInfo describes the emulated processor to a
  // 32-bit program on 64-bit Windows.
  GetNativeSystemInfo(&info);
  for (const ArchitectureCode& code : kArchitectures) {
    if (code.windows == info.wProcessorArchitecture) return code.architecture;
  }
  return CpuArchitecture::kOther;
}

}  // namespace

CpuDescription WindowsCpuSource::Describe() const {
  CpuDescription cpu;
  const CpuidLeaves leaves = ReadCpuidLeaves();
  const RegistryKey key(HKEY_LOCAL_MACHINE, kProcessorKey);
  cpu.vendor_id = leaves.available ? leaves.vendor_id : key.Text("VendorIdentifier").value_or("");
  cpu.name = leaves.available ? BrandName(leaves.brand) : "";
  // The registry name serves both when CPUID is unavailable and when it yields an empty brand.
  if (cpu.name.empty()) cpu.name = key.Text("ProcessorNameString").value_or("");
  // The CPUID brand string has at most 48 characters, and a registry name is held to the same
  // length.
  if (cpu.name.size() > 48) cpu.name.resize(48);
  cpu.identifier = key.Text("Identifier").value_or("");
  // Without CPUID there is no signature to decode, so family, model and stepping keep their
  // defaults.
  if (leaves.available) {
    const CpuSignature signature = DecodeSignature(leaves.leaf1_eax);
    cpu.family = signature.family;
    cpu.model = signature.model;
    cpu.stepping = signature.stepping;
  }
  cpu.architecture = NativeArchitecture();
  // Every processor group: GetNativeSystemInfo counts the caller's group only.
  const ProcessorTopology topology = TopologyOfRecords(ProcessorRecords());
  cpu.processor_count = GetActiveProcessorCount(ALL_PROCESSOR_GROUPS);
  // Zero means that the call failed; the count from the topology records then stands in.
  if (cpu.processor_count == 0) cpu.processor_count = topology.logical;
  // Counts above 255 are capped, not wrapped: 256 cores are told as 255 rather than 0.
  cpu.physical_cores = std::min<uint32_t>(topology.first_package_cores, 255);
  cpu.logical_cores = std::min<uint32_t>(topology.first_package_logical, 255);
  cpu.package_count = topology.packages;
  cpu.core_count = topology.cores;
  // The rate Windows measured at start ("~MHz"), when the processor has a
  // time-stamp counter to measure with.
  if (!leaves.available || HasTimeStampCounter(leaves)) cpu.raw_frequency_mhz = key.Number("~MHz").value_or(0);
  return cpu;
}

CpuFeatures WindowsCpuSource::Features() const {
  const CpuidLeaves leaves = ReadCpuidLeaves();
  CpuFeatures features = FeaturesFromCpuid(leaves);
  // With no leaves to read, the 64-bit flag is taken from the native architecture instead.
  if (!leaves.available) {
    SYSTEM_INFO info{};
    GetNativeSystemInfo(&info);
    features.is_64bits = info.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_AMD64;
  }
  // This comes after FeaturesFromCpuid, whose result replaces the whole structure.
  features.fdiv_ok = IsFdivOk();
  return features;
}

}  // namespace korvane
