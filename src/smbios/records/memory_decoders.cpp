#include "smbios/records/formatted_field.h"
#include "smbios/records/memory_records.h"
#include "smbios/smbios_helpers.h"
#include "smbios/tables/memory_tables.h"

namespace korvane {

std::string TMemoryControllerInformation::GetErrorDetectingMethodDescr() const {
  return std::string(kMemoryErrorDetectingMethodTexts[Byte(0x04)]);
}

std::string TMemoryControllerInformation::GetSupportedInterleaveDescr() const {
  return std::string(kMemoryInterleaveTexts[Byte(0x06)]);
}

std::string TMemoryControllerInformation::GetCurrentInterleaveDescr() const {
  return std::string(kMemoryInterleaveTexts[Byte(0x07)]);
}

std::string_view TPhysicalMemoryArrayInformation::GetLocationStr() const {
  return kMemoryArrayLocationTexts[Byte(0x04)];
}

std::string_view TPhysicalMemoryArrayInformation::GetUseStr() const { return kMemoryArrayUseTexts[Byte(0x05)]; }

std::string_view TPhysicalMemoryArrayInformation::GetErrorCorrectionStr() const {
  return kMemoryErrorCorrectionTexts[Byte(0x06)];
}

uint32_t TMemoryDeviceInformation::GetSize() const {
  const uint16_t size = Size();
  if (size == 0) return 0;  // empty socket
  if (size == kUseExtendedSize) return ExtendedSize();
  // Bit 15 set: the other bits count kilobytes.
  if (GetBit(size, 15)) return GetBitRange(size, 14, 0) / 1024;
  return size;
}

namespace {

// Bit 31 of Extended Size and Extended Speed is reserved.
constexpr uint32_t kValueBits = 0x7FFFFFFF;
// A Speed word of FFFFh: the speed is in Extended Speed.
constexpr uint16_t kUseExtendedSpeed = 0xFFFF;

}  // namespace

// The structure's Length decides; a structure cut by the end of the table
// keeps the bytes it has (Byte() reads 0 past the buffer).
uint32_t TMemoryDeviceInformation::ExtendedSize() const {
  return FormattedLength() >= 0x1C + 4 ? DWord(0x1C) & kValueBits : 0;
}

uint32_t TMemoryDeviceInformation::GetSpeed() const {
  if (Speed() == kUseExtendedSpeed && InFormattedArea(0x54, 4)) return DWord(0x54) & kValueBits;
  return Speed();
}

std::string_view TMemoryDeviceInformation::GetFormFactor() const { return kMemoryFormFactorTexts[Byte(0x0E)]; }

std::string_view TMemoryDeviceInformation::GetMemoryTypeStr() const { return kMemoryTypeTexts[Byte(0x12)]; }

}  // namespace korvane
