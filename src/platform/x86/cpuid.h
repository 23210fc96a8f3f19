#pragma once
// The processor's identification instruction (CPUID) on x86 and x86-64, and
// what the report reads from its answers.

#include <cstdint>
#include <string>

#include "platform/cpu.h"
#include "platform/virtualization.h"

namespace korvane {

// The raw answers of the leaves the report uses; zeros where the processor
// does not have a leaf.
struct CpuidLeaves {
  bool available = false;  // the processor has the instruction
  uint32_t max_basic = 0;
  std::string vendor_id;  // leaf 0: EBX, EDX, ECX
  uint32_t leaf1_eax = 0;
  uint32_t leaf1_ecx = 0;
  uint32_t leaf1_edx = 0;
  uint32_t max_extended = 0;
  uint32_t ext1_edx = 0;    // leaf 80000001h
  std::string brand;        // leaves 80000002h..80000004h, 48 bytes
  uint32_t leaf16_eax = 0;  // processor base frequency in MHz
};

// Executes the instruction; available is false on other processors.
CpuidLeaves ReadCpuidLeaves();

struct CpuSignature {
  uint32_t family = 0;
  uint32_t model = 0;
  uint32_t stepping = 0;
};

// Family and model with their extended fields combined as the Intel and AMD
// manuals describe.
CpuSignature DecodeSignature(uint32_t leaf1_eax);

// The brand string without padding NULs and surrounding blanks.
std::string BrandName(const std::string& raw_brand);

// Every flag but fdiv_ok, which is a division test, not a CPUID bit.
CpuFeatures FeaturesFromCpuid(const CpuidLeaves& leaves);

// Whether the processor has a time-stamp counter.
bool HasTimeStampCounter(const CpuidLeaves& leaves);

// The twelve signature bytes of a hypervisor leaf (EBX, ECX, EDX) as text,
// ended at the first NUL; empty when a byte before it is not printable ASCII
// (a leaf past the hypervisor's range echoes other data).
std::string HypervisorSignature(uint32_t ebx, uint32_t ecx, uint32_t edx);

// The hypervisor bit and, when it is set, the hypervisor leaves; all empty
// on processors without the instruction.
CpuidHypervisorEvidence ReadCpuidHypervisor();

}  // namespace korvane
