#include "platform/x86/cpuid.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

#include <cstring>

namespace korvane {
namespace {

constexpr uint32_t kExtendedBase = 0x80000000u;

bool Bit(uint32_t value, int bit) { return ((value >> bit) & 1u) != 0; }

// Register bits of leaf 1 EDX and leaf 80000001h EDX.
constexpr int kTscBit = 4;
constexpr int kMmxBit = 23;
constexpr int kHyperThreadingBit = 28;
constexpr int kNoExecuteBit = 20;
constexpr int kAmdMmxExtBit = 22;
constexpr int kLongModeBit = 29;
constexpr int kEx3DNowBit = 30;
constexpr int k3DNowBit = 31;
// Leaf 1 ECX: set by every hypervisor for its guests, never by a processor.
constexpr int kHypervisorBit = 31;

// The hypervisor range of leaves (Intel and AMD reserve it for hypervisors).
constexpr uint32_t kHypervisorBase = 0x40000000u;
constexpr uint32_t kHypervisorSecondBase = 0x40000100u;
constexpr uint32_t kHyperVFeatures = 0x40000003u;
// Leaf 40000003h EBX bit 0: the partition privilege CreatePartitions.
constexpr int kCreatePartitionsBit = 0;

}  // namespace

CpuidLeaves ReadCpuidLeaves() {
  CpuidLeaves leaves;
#if defined(__x86_64__) || defined(__i386__)
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  // __get_cpuid_max tests the EFLAGS ID bit first on 32-bit processors.
  leaves.max_basic = __get_cpuid_max(0, nullptr);
  if (leaves.max_basic == 0) return leaves;
  leaves.available = true;
  __cpuid(0, eax, ebx, ecx, edx);
  char vendor[12];
  std::memcpy(vendor, &ebx, 4);
  std::memcpy(vendor + 4, &edx, 4);
  std::memcpy(vendor + 8, &ecx, 4);
  leaves.vendor_id.assign(vendor, sizeof vendor);
  __cpuid(1, eax, ebx, ecx, edx);
  leaves.leaf1_eax = eax;
  leaves.leaf1_ecx = ecx;
  leaves.leaf1_edx = edx;
  if (leaves.max_basic >= 0x16) {
    __cpuid_count(0x16, 0, eax, ebx, ecx, edx);
    leaves.leaf16_eax = eax & 0xFFFFu;
  }
  const uint32_t max_extended = __get_cpuid_max(kExtendedBase, nullptr);
  // Processors without extended leaves echo a basic leaf; keep only a
  // plausible extended maximum.
  leaves.max_extended = (max_extended & 0xFFFF0000u) == kExtendedBase ? max_extended : 0;
  if (leaves.max_extended >= kExtendedBase + 1) {
    __cpuid(kExtendedBase + 1, eax, ebx, ecx, edx);
    leaves.ext1_edx = edx;
  }
  if (leaves.max_extended >= kExtendedBase + 4) {
    char brand[48];
    for (unsigned i = 0; i < 3; ++i) {
      __cpuid(kExtendedBase + 2 + i, eax, ebx, ecx, edx);
      const unsigned regs[4] = {eax, ebx, ecx, edx};
      std::memcpy(brand + 16 * i, regs, sizeof regs);
    }
    leaves.brand.assign(brand, sizeof brand);
  }
#endif
  return leaves;
}

CpuSignature DecodeSignature(uint32_t leaf1_eax) {
  const uint32_t base_family = (leaf1_eax >> 8) & 0xF;
  const uint32_t base_model = (leaf1_eax >> 4) & 0xF;
  CpuSignature signature;
  signature.stepping = leaf1_eax & 0xF;
  signature.family = base_family == 0xF ? base_family + ((leaf1_eax >> 20) & 0xFF) : base_family;
  signature.model =
      base_family == 0x6 || base_family == 0xF ? base_model + (((leaf1_eax >> 16) & 0xF) << 4) : base_model;
  return signature;
}

std::string BrandName(const std::string& raw_brand) {
  std::string name = raw_brand.substr(0, raw_brand.find('\0'));
  const size_t first = name.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

CpuFeatures FeaturesFromCpuid(const CpuidLeaves& leaves) {
  CpuFeatures f;
  if (!leaves.available) return f;
  f.has_instruction = true;
  f.mmx = Bit(leaves.leaf1_edx, kMmxBit);
  f.hyper_threading = Bit(leaves.leaf1_edx, kHyperThreadingBit);
  f.has_extended_info = leaves.max_extended >= kExtendedBase + 1;
  f.ex_mmx = Bit(leaves.ext1_edx, kAmdMmxExtBit);
  f.is_64bits = Bit(leaves.ext1_edx, kLongModeBit);
  f.dep_capable = Bit(leaves.ext1_edx, kNoExecuteBit);
  f.amd_3dnow = Bit(leaves.ext1_edx, k3DNowBit);
  f.ex_3dnow = Bit(leaves.ext1_edx, kEx3DNowBit);
  // Intel describes caches in leaf 2, others in leaves 80000005h and up.
  f.has_cache_info =
      leaves.max_extended >= kExtendedBase + 5 || (leaves.vendor_id == "GenuineIntel" && leaves.max_basic >= 2);
  return f;
}

bool HasTimeStampCounter(const CpuidLeaves& leaves) { return leaves.available && Bit(leaves.leaf1_edx, kTscBit); }

std::string HypervisorSignature(uint32_t ebx, uint32_t ecx, uint32_t edx) {
  char bytes[12];
  std::memcpy(bytes, &ebx, 4);
  std::memcpy(bytes + 4, &ecx, 4);
  std::memcpy(bytes + 8, &edx, 4);
  std::string signature;
  for (const char c : bytes) {
    if (c == '\0') break;
    if (c < 0x20 || c > 0x7E) return {};
    signature += c;
  }
  return signature;
}

CpuidHypervisorEvidence ReadCpuidHypervisor() {
  CpuidHypervisorEvidence evidence;
#if defined(__x86_64__) || defined(__i386__)
  if (__get_cpuid_max(0, nullptr) == 0) return evidence;
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  __cpuid(1, eax, ebx, ecx, edx);
  evidence.hypervisor_bit = Bit(ecx, kHypervisorBit);
  // Without the bit the hypervisor leaves hold whatever the processor
  // answers past its range.
  if (!evidence.hypervisor_bit) return evidence;
  __cpuid(kHypervisorBase, eax, ebx, ecx, edx);
  const uint32_t max_leaf = eax;
  evidence.vendor = HypervisorSignature(ebx, ecx, edx);
  if (evidence.vendor == "Microsoft Hv" && max_leaf >= kHyperVFeatures) {
    __cpuid(kHyperVFeatures, eax, ebx, ecx, edx);
    evidence.hyperv_root_partition = Bit(ebx, kCreatePartitionsBit);
  }
  __cpuid(kHypervisorSecondBase, eax, ebx, ecx, edx);
  // A hypervisor without a second interface answers zeros or repeats the
  // first; only another, printable signature counts.
  const std::string second = HypervisorSignature(ebx, ecx, edx);
  if (eax >= kHypervisorSecondBase && second != evidence.vendor) evidence.second_vendor = second;
#endif
  return evidence;
}

}  // namespace korvane
