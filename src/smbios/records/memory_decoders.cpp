#include "smbios/records/memory_records.h"
#include "smbios/smbios_helpers.h"
#include "smbios/tables/memory_tables.h"

namespace korvane {

std::string TMemoryControllerInformation::GetErrorDetectingMethodDescr() const {
  return std::string(kMemoryErrorDetectingMethodTexts[FieldByte(0x04).value_or(0)]);
}

std::string TMemoryControllerInformation::GetSupportedInterleaveDescr() const {
  return std::string(kMemoryInterleaveTexts[FieldByte(0x06).value_or(0)]);
}

std::string TMemoryControllerInformation::GetCurrentInterleaveDescr() const {
  return std::string(kMemoryInterleaveTexts[FieldByte(0x07).value_or(0)]);
}

std::string_view TPhysicalMemoryArrayInformation::GetLocationStr() const {
  return kMemoryArrayLocationTexts[FieldByte(0x04).value_or(0)];
}

std::string_view TPhysicalMemoryArrayInformation::GetUseStr() const {
  return kMemoryArrayUseTexts[FieldByte(0x05).value_or(0)];
}

std::string_view TPhysicalMemoryArrayInformation::GetErrorCorrectionStr() const {
  return kMemoryErrorCorrectionTexts[FieldByte(0x06).value_or(0)];
}

std::optional<uint32_t> TMemoryDeviceInformation::GetSize() const {
  const std::optional<uint16_t> size = Size();
  if (!size) return std::nullopt;
  if (*size == 0) return 0;  // empty socket
  if (*size == kUseExtendedSize) return ExtendedSize();
  // Bit 15 set: the other bits count kilobytes.
  if (GetBit(*size, 15)) return GetBitRange(*size, 14, 0) / 1024;
  return *size;
}

namespace {

// Bit 31 of Extended Size and Extended Speed is reserved.
constexpr uint32_t kValueBits = 0x7FFFFFFF;
// A Speed word of FFFFh: the speed is in Extended Speed.
constexpr uint16_t kUseExtendedSpeed = 0xFFFF;

}  // namespace

uint32_t TMemoryDeviceInformation::ExtendedSize() const { return FieldDWord(0x1C).value_or(0) & kValueBits; }

std::optional<uint32_t> TMemoryDeviceInformation::GetSpeed() const {
  const std::optional<uint16_t> speed = Speed();
  if (!speed) return std::nullopt;
  const std::optional<uint32_t> extended = FieldDWord(0x54);
  if (*speed == kUseExtendedSpeed && extended) return *extended & kValueBits;
  return *speed;
}

std::optional<uint32_t> TMemoryDeviceInformation::ConfiguredSpeed() const {
  const std::optional<uint16_t> speed = FieldWord(0x20);
  if (!speed) return std::nullopt;
  if (*speed == kUseExtendedSpeed) return FieldDWord(0x58).value_or(0) & kValueBits;
  return *speed;
}

std::string_view TMemoryDeviceInformation::GetFormFactor() const {
  return kMemoryFormFactorTexts[FieldByte(0x0E).value_or(0)];
}

std::string_view TMemoryDeviceInformation::GetMemoryTypeStr() const {
  return kMemoryTypeTexts[FieldByte(0x12).value_or(0)];
}

}  // namespace korvane
