#include "smbios/smbios_entry_point.h"

#include <cstring>

namespace korvane {
namespace {

constexpr size_t kRevisionOffset = 0x0A;

struct EntryPointLayout {
  const char* anchor;
  size_t anchor_size;
  size_t major_offset;
  size_t minor_offset;
};

// The 3.x anchor starts with the 2.x one, so it is tried first.
constexpr EntryPointLayout kLayouts[] = {
    {"_SM3_", 5, 0x07, 0x08},
    {"_SM_", 4, 0x06, 0x07},
};

}  // namespace

std::optional<SmbiosEntryPointVersion> ParseSmbiosEntryPoint(std::span<const uint8_t> bytes) {
  if (bytes.size() <= kRevisionOffset) return std::nullopt;
  for (const EntryPointLayout& layout : kLayouts) {
    if (std::memcmp(bytes.data(), layout.anchor, layout.anchor_size) != 0) continue;
    return SmbiosEntryPointVersion{bytes[layout.major_offset], bytes[layout.minor_offset], bytes[kRevisionOffset]};
  }
  return std::nullopt;
}

}  // namespace korvane
