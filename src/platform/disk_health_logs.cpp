/*
 * Turns the bytes disks answer health queries with into StorageHealth fields and verdicts. The two
 * page decoders read fixed offsets of a full page, using Le for multi-byte numbers and tables that
 * pair a position or attribute id with the member to fill. The sense functions both go through
 * AtaReturnDescriptor and then pick register bytes from the descriptor it finds. No state is kept
 * between calls, and a decoder leaves the fields it does not set at the caller's values.
 */
#include "platform/disk_health_logs.h"

#include <algorithm>
#include <limits>

namespace korvane {
namespace {

// Little-endian, as both logs store their numbers; a 128-bit NVMe counter
// saturates at 64 bits.
uint64_t Le(std::span<const uint8_t> page, size_t offset, size_t bytes) {
  uint64_t value = 0;
  // Bytes beyond the page count as zero. The lowest byte comes first: 2Ch 01h gives 0x2C + (0x01
  // << 8) = 300.
  for (size_t i = 0; i < bytes && i < 8 && offset + i < page.size(); ++i)
    value |= uint64_t{page[offset + i]} << (8 * i);
  // A nonzero byte from the ninth on means the counter no longer fits 64 bits, so the largest
  // value stands in for it instead of a wrapped one.
  for (size_t i = 8; i < bytes && offset + i < page.size(); ++i) {
    if (page[offset + i] != 0) return std::numeric_limits<uint64_t>::max();
  }
  return value;
}

struct NvmeField {
  size_t offset;
  size_t bytes;
  std::optional<uint64_t> StorageHealth::*field;
};

constexpr NvmeField kNvmeCounters[] = {
    {32, 16, &StorageHealth::data_units_read},   {48, 16, &StorageHealth::data_units_written},
    {112, 16, &StorageHealth::power_cycles},     {128, 16, &StorageHealth::power_on_hours},
    {144, 16, &StorageHealth::unsafe_shutdowns}, {160, 16, &StorageHealth::media_errors},
};

struct AtaAttribute {
  uint8_t id;
  std::optional<uint64_t> StorageHealth::*field;
};

constexpr AtaAttribute kAtaAttributes[] = {
    {5, &StorageHealth::reallocated_sectors},     {9, &StorageHealth::power_on_hours},
    {12, &StorageHealth::power_cycles},           {197, &StorageHealth::pending_sectors},
    {198, &StorageHealth::uncorrectable_sectors},
};
constexpr uint8_t kTemperatureAttribute = 194;
constexpr uint8_t kAirflowTemperatureAttribute = 190;
constexpr size_t kAttributeTable = 2;
constexpr size_t kAttributeBytes = 12;
constexpr size_t kAttributeCount = 30;
constexpr size_t kRawOffset = 5;
constexpr int kKelvinAtZeroCelsius = 273;

constexpr uint8_t kSenseDescriptorFormat = 0x72;
constexpr uint8_t kAtaStatusReturnDescriptor = 0x09;
constexpr size_t kSenseHeaderBytes = 8;
constexpr size_t kAtaDescriptorBytes = 14;

// The ATA status return descriptor inside descriptor-format sense data.
std::optional<std::span<const uint8_t>> AtaReturnDescriptor(std::span<const uint8_t> sense) {
  // The mask drops the top bit of the response code, so F2h is accepted like 72h.
  if (sense.size() < kSenseHeaderBytes || (sense[0] & 0x7FU) != kSenseDescriptorFormat) return std::nullopt;
  // Byte 7 counts the bytes after the header; the smaller bound keeps the walk inside a reply that
  // was cut short.
  const size_t end = std::min(sense.size(), kSenseHeaderBytes + sense[7]);
  for (size_t at = kSenseHeaderBytes; at + 2 <= end;) {
    // A descriptor's second byte counts what follows it, so the ATA one with 12 there is 14 bytes
    // long. The step is at least 2, so the walk always ends.
    const size_t length = 2 + sense[at + 1];
    if (at + length > end) break;
    if (sense[at] == kAtaStatusReturnDescriptor && length >= kAtaDescriptorBytes) {
      return sense.subspan(at, kAtaDescriptorBytes);
    }
    at += length;
  }
  return std::nullopt;
}

}  // namespace

void DecodeNvmeHealthLog(std::span<const uint8_t> page, StorageHealth& health) {
  if (page.size() < kHealthPageBytes) return;
  health.critical_warning = page[0];
  health.passed = page[0] == 0;
  const auto kelvin = static_cast<int32_t>(Le(page, 1, 2));
  // Zero means no reading and leaves the temperature as it was; 300 K becomes 27.
  if (kelvin > 0) health.temperature_celsius = kelvin - kKelvinAtZeroCelsius;
  health.available_spare = page[3];
  health.available_spare_threshold = page[4];
  health.percentage_used = page[5];
  for (const NvmeField& f : kNvmeCounters) health.*f.field = Le(page, f.offset, f.bytes);
}

void DecodeAtaSmartAttributes(std::span<const uint8_t> page, StorageHealth& health) {
  if (page.size() < kHealthPageBytes) return;
  for (size_t i = 0; i < kAttributeCount; ++i) {
    const std::span<const uint8_t> a = page.subspan(kAttributeTable + i * kAttributeBytes, kAttributeBytes);
    const uint8_t id = a[0];
    if (id == 0) continue;
    // Power-on hours and the sector counts use the low 32 bits; vendors put
    // other things in the high bytes.
    const uint64_t raw = Le(a, kRawOffset, 4);
    for (const AtaAttribute& attribute : kAtaAttributes) {
      if (attribute.id == id) health.*attribute.field = raw;
    }
    // The temperature is the raw value's low byte (the others hold limits).
    if (id == kTemperatureAttribute || (id == kAirflowTemperatureAttribute && !health.temperature_celsius)) {
      // Attribute 194 overwrites whatever is there while 190 only fills a gap, so 194 wins in
      // whichever order the table lists them.
      health.temperature_celsius = a[kRawOffset];
    }
  }
}

std::optional<bool> SmartStatusFromSense(std::span<const uint8_t> sense) {
  const auto d = AtaReturnDescriptor(sense);
  if (!d) return std::nullopt;
  // Both indexes are in range because a returned descriptor is exactly 14 bytes.
  return SmartStatusFromLba((*d)[9], (*d)[11]);
}

std::optional<bool> SmartStatusFromLba(uint8_t lba_mid, uint8_t lba_high) {
  if (lba_mid == 0x4F && lba_high == 0xC2) return true;
  if (lba_mid == 0xF4 && lba_high == 0x2C) return false;
  return std::nullopt;
}

std::optional<uint8_t> SectorCountFromSense(std::span<const uint8_t> sense) {
  const auto d = AtaReturnDescriptor(sense);
  if (!d) return std::nullopt;
  return (*d)[5];
}

}  // namespace korvane
