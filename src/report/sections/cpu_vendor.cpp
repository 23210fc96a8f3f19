/*
 * Names the maker of a processor from its CPUID vendor string and rounds a measured clock to a
 * customary figure. Both work from small constant tables and keep no state, so the calls may come
 * in any order.
 */
#include "report/sections/cpu_vendor.h"

namespace korvane {
namespace {

struct VendorRow {
  std::string_view vendor_id;
  // Empty for vendors whose type the report leaves out.
  std::optional<std::string_view> type;
  std::string_view manufacturer;
};

// The vendor strings processors return from CPUID leaf 0.
constexpr VendorRow kVendors[] = {
    {"GenuineIntel", "Intel", "Intel"},
    {"CyrixInstead", "Cyrix", "Cyrix"},
    {"AuthenticAMD", "AMD", "AMD"},
    {"AMDisbetter!", "AMD", "AMD"},
    {"GenuineTMx86", "Crusoe", "Transmeta"},
    {"TransmetaCPU", "Crusoe", "Transmeta"},
    {"CentaurHauls", std::nullopt, "VIA"},
    {"VIA VIA VIA ", std::nullopt, "VIA"},
    {"  Shanghai  ", std::nullopt, "Zhaoxin"},
    {"HygonGenuine", std::nullopt, "Hygon"},
    {"NexGenDriven", std::nullopt, "NexGen"},
    {"RiseRiseRise", std::nullopt, "Rise"},
    {"UMC UMC UMC ", std::nullopt, "UMC"},
    {"SiS SiS SiS ", std::nullopt, "SiS"},
    {"Geode by NSC", std::nullopt, "NSC"},
    {"Vortex86 SoC", std::nullopt, "DM&P"},
};

// Must stay in rising order, since the tie rule relies on it.
constexpr uint32_t kEndings[] = {0, 20, 33, 50, 60, 66, 80, 90, 100};

}  // namespace

CpuVendor LookUpCpuVendor(std::string_view vendor_id) {
  for (const VendorRow& row : kVendors) {
    // The match is exact, with letter case and padding spaces counted.
    if (row.vendor_id == vendor_id) return {row.type, row.manufacturer};
  }
  return {"Unknown", {}};
}

uint32_t NormalFrequency(uint32_t raw_mhz) {
  const uint32_t hundreds = raw_mhz / 100 * 100;
  // For 2393 the rest is 93, nearest to 90, giving 2390; for 2397 it is 97, and the ending 100
  // carries over to 2400.
  const uint32_t rest = raw_mhz % 100;
  uint32_t best = kEndings[0];
  for (uint32_t ending : kEndings) {
    // Unsigned, so the smaller is taken from the larger.
    const uint32_t distance = ending > rest ? ending - rest : rest - ending;
    const uint32_t best_distance = best > rest ? best - rest : rest - best;
    if (distance <= best_distance) best = ending;  // later (higher) ending wins a tie
  }
  return hundreds + best;
}

}  // namespace korvane
