#pragma once
// Processor values: identification, frequencies and feature flags.

#include <cstdint>
#include <string>

namespace korvane {

// The native processor architecture of the system (not of this program's
// build).
enum class CpuArchitecture { kOther, kX86, kIa64, kX64 };

struct CpuDescription {
  std::string vendor_id;   // e.g. "GenuineIntel"; empty when unknown
  std::string name;        // brand string, at most 48 characters
  std::string identifier;  // e.g. "x86_64 Family 6 Model 158 Stepping 10"
  CpuArchitecture architecture = CpuArchitecture::kOther;
  uint32_t family = 0;
  uint32_t model = 0;
  uint32_t stepping = 0;
  uint32_t processor_count = 0;    // logical processors of the system
  uint32_t physical_cores = 0;     // cores of one processor package
  uint32_t logical_cores = 0;      // logical processors of one package
  uint32_t package_count = 0;      // processor packages (sockets) in use; 0 when unknown
  uint32_t core_count = 0;         // cores of all packages together; 0 when unknown
  uint32_t raw_frequency_mhz = 0;  // the processor's rate; 0 when unknown
};

struct CpuFeatures {
  bool mmx = false;
  bool ex_mmx = false;
  bool is_64bits = false;
  bool dep_capable = false;
  bool fdiv_ok = false;
  bool hyper_threading = false;
  bool has_instruction = false;  // the identification instruction exists
  bool has_extended_info = false;
  bool has_cache_info = false;
  bool amd_3dnow = false;
  bool ex_3dnow = false;
};

class CpuSource {
 public:
  virtual ~CpuSource() = default;
  virtual CpuDescription Describe() const = 0;
  virtual CpuFeatures Features() const = 0;
};

}  // namespace korvane
