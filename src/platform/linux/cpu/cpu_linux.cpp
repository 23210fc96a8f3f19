/*
 * Describes the processor by joining CPUID, the text of /proc/cpuinfo, the kernel's machine name
 * and the topology files. Where CPUID is available it supplies the vendor, name and signature,
 * else cpuinfo does. The core counts and the threading answer come from the kernel's files in both
 * cases. Describe and Features each read CPUID afresh and share no state, so they can be called in
 * any order.
 */
#include "platform/linux/cpu/cpu_linux.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>

#include "platform/linux/cpu/cpu_frequency_linux.h"
#include "platform/linux/cpu/cpu_topology_linux.h"
#include "platform/linux/identity/kernel_release_linux.h"
#include "platform/linux/support/text_file_linux.h"
#include "platform/x86/cpuid.h"
#include "platform/x86/fdiv_check.h"

namespace korvane {
namespace {

const char kCpuRoot[] = "/sys/devices/system/cpu";
constexpr size_t kMaxNameLength = 48;
constexpr uint32_t kMaxCount = 255;

// CpuinfoValue returns the first match, so the first processor listed speaks for all. A missing
// key or a value that is not purely a number, such as "unknown", gives 0.
uint32_t CpuinfoNumber(std::string_view cpuinfo, std::string_view key) {
  const std::string text = CpuinfoValue(cpuinfo, key);
  uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// The processor's name as the kernel gives it, on processors without a
// brand string.
std::string CpuinfoName(std::string_view cpuinfo) {
  // The first key with a non-empty value wins. Keys are compared whole, so "cpu" does not pick up
  // a "cpu family" line.
  for (std::string_view key : {"model name", "Processor", "cpu model", "cpu"}) {
    std::string name = CpuinfoValue(cpuinfo, key);
    if (!name.empty()) return name;
  }
  return {};
}

std::string MachineName() {
  // A system_error becomes an empty name, so the description still goes on: ArchitectureOfMachine
  // then gives kOther.
  try {
    return ReadKernelInfo().machine;
  } catch (const std::system_error&) {
    return {};
  }
}

}  // namespace

CpuArchitecture ArchitectureOfMachine(std::string_view machine) {
  static constexpr struct {
    std::string_view machine;
    CpuArchitecture architecture;
  } kMachines[] = {
      {"x86_64", CpuArchitecture::kX64}, {"i386", CpuArchitecture::kX86}, {"i486", CpuArchitecture::kX86},
      {"i586", CpuArchitecture::kX86},   {"i686", CpuArchitecture::kX86}, {"ia64", CpuArchitecture::kIa64},
  };
  // Names must match exactly; one outside the table, such as "aarch64", is kOther.
  for (const auto& row : kMachines) {
    if (row.machine == machine) return row.architecture;
  }
  return CpuArchitecture::kOther;
}

std::string CpuIdentifier(std::string_view machine, uint32_t family, uint32_t model, uint32_t stepping) {
  return std::string(machine) + " Family " + std::to_string(family) + " Model " + std::to_string(model) + " Stepping " +
         std::to_string(stepping);
}

CpuDescription LinuxCpuSource::Describe() const {
  const CpuidLeaves leaves = ReadCpuidLeaves();
  // An unreadable file becomes empty text, in which every lookup finds nothing.
  const std::string cpuinfo = ReadWholeFile("/proc/cpuinfo").value_or(std::string());
  const std::string machine = MachineName();
  CpuDescription cpu;
  if (leaves.available) {
    const CpuSignature signature = DecodeSignature(leaves.leaf1_eax);
    cpu.vendor_id = leaves.vendor_id;
    cpu.name = BrandName(leaves.brand);
    cpu.family = signature.family;
    cpu.model = signature.model;
    cpu.stepping = signature.stepping;
  } else {
    cpu.vendor_id = CpuinfoValue(cpuinfo, "vendor_id");
    cpu.family = CpuinfoNumber(cpuinfo, "cpu family");
    cpu.model = CpuinfoNumber(cpuinfo, "model");
    cpu.stepping = CpuinfoNumber(cpuinfo, "stepping");
  }
  // Serves both branches: the one without CPUID sets no name, and a processor with CPUID may lack
  // a brand string.
  if (cpu.name.empty()) cpu.name = CpuinfoName(cpuinfo);
  if (cpu.name.size() > kMaxNameLength) cpu.name.resize(kMaxNameLength);
  cpu.identifier = CpuIdentifier(machine, cpu.family, cpu.model, cpu.stepping);
  cpu.architecture = ArchitectureOfMachine(machine);
  const long online = sysconf(_SC_NPROCESSORS_ONLN);
  // sysconf gives -1 on failure, which the cast alone would turn into a huge count.
  cpu.processor_count = online > 0 ? static_cast<uint32_t>(online) : 0;
  // These counts have different scopes. With two packages of 8 cores and two threads per core, all
  // online, physical_cores is 8 and logical_cores 16, while core_count is 16 and processor_count
  // 32.
  const CoreCounts cores = CountCores(kCpuRoot);
  // Only the two per-package counts are capped: 256 logical processors are given as 255, while
  // package_count and core_count pass unchanged.
  cpu.physical_cores = std::min(cores.physical, kMaxCount);
  cpu.logical_cores = std::min(cores.logical, kMaxCount);
  cpu.package_count = cores.packages;
  cpu.core_count = cores.cores;
  cpu.raw_frequency_mhz = ProcessorRateMhz(leaves, kCpuRoot);
  return cpu;
}

CpuFeatures LinuxCpuSource::Features() const {
  const CpuidLeaves leaves = ReadCpuidLeaves();
  CpuFeatures features = FeaturesFromCpuid(leaves);
  if (!leaves.available) {
    // A 64-bit kernel proves the processor runs 64-bit code; the kernel's
    // cache descriptions stand in for CPUID's.
    features.is_64bits = Is64BitMachine(MachineName());
    std::error_code error;
    // The overload with an error code makes a failed lookup read as false instead of throwing.
    features.has_cache_info = std::filesystem::exists(std::string(kCpuRoot) + "/cpu0/cache", error);
  }
  // CPUID's HTT bit only says a package may hold several logical
  // processors (every multi-core processor sets it); the kernel knows
  // whether a core really runs two threads.
  features.hyper_threading = CoresRunSeveralThreads(kCpuRoot);
  features.fdiv_ok = IsFdivOk();
  return features;
}

}  // namespace korvane
