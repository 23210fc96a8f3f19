/*
 * Turns the raw fields of memory structures into texts and numbers. Code bytes go as optionals
 * from FieldByte into a table's Decode, so a byte missing from a short structure stays distinct
 * from a stored 0, and the text getters keep only the text of that result. Sizes and speeds start
 * from a 16-bit word and move to a wider field when the word holds an escape value.
 */
#include "smbios/records/memory_records.h"
#include "smbios/smbios_helpers.h"
#include "smbios/tables/memory_tables.h"

namespace korvane {

std::string TMemoryControllerInformation::GetErrorDetectingMethodDescr() const {
  return std::string(ErrorDetectingMethodCoded().text);
}
std::string TMemoryControllerInformation::GetSupportedInterleaveDescr() const {
  return std::string(SupportedInterleaveCoded().text);
}
std::string TMemoryControllerInformation::GetCurrentInterleaveDescr() const {
  return std::string(CurrentInterleaveCoded().text);
}
CodedText TMemoryControllerInformation::ErrorDetectingMethodCoded() const {
  return kMemoryErrorDetectingMethodTexts.Decode(FieldByte(0x04));
}
CodedText TMemoryControllerInformation::SupportedInterleaveCoded() const {
  return kMemoryInterleaveTexts.Decode(FieldByte(0x06));
}
CodedText TMemoryControllerInformation::CurrentInterleaveCoded() const {
  return kMemoryInterleaveTexts.Decode(FieldByte(0x07));
}

std::string_view TPhysicalMemoryArrayInformation::GetLocationStr() const { return LocationCoded().text; }
std::string_view TPhysicalMemoryArrayInformation::GetUseStr() const { return UseCoded().text; }
std::string_view TPhysicalMemoryArrayInformation::GetErrorCorrectionStr() const { return ErrorCorrectionCoded().text; }
CodedText TPhysicalMemoryArrayInformation::LocationCoded() const {
  return kMemoryArrayLocationTexts.Decode(FieldByte(0x04));
}
CodedText TPhysicalMemoryArrayInformation::UseCoded() const { return kMemoryArrayUseTexts.Decode(FieldByte(0x05)); }
CodedText TPhysicalMemoryArrayInformation::ErrorCorrectionCoded() const {
  return kMemoryErrorCorrectionTexts.Decode(FieldByte(0x06));
}

// A word of 2000h gives 8192, while 8800h has bit 15 set over a count of 2048 and gives 2048 /
// 1024 = 2. nullopt means there is no Size word at all, unlike the 0 of an empty socket.
std::optional<uint32_t> TMemoryDeviceInformation::GetSize() const {
  const std::optional<uint16_t> size = Size();
  if (!size) return std::nullopt;
  if (*size == 0) return 0;  // empty socket
  // 7FFFh has bit 15 clear, so without this test it would fall through and come back as 32767
  // megabytes.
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
  // When the structure ends before 54h, the FFFFh word itself is returned as 65535, so callers can
  // still meet that value.
  if (*speed == kUseExtendedSpeed && extended) return *extended & kValueBits;
  return *speed;
}

std::optional<uint32_t> TMemoryDeviceInformation::ConfiguredSpeed() const {
  const std::optional<uint16_t> speed = FieldWord(0x20);
  if (!speed) return std::nullopt;
  // Unlike GetSpeed, a missing extended field gives 0 here and not 65535.
  if (*speed == kUseExtendedSpeed) return FieldDWord(0x58).value_or(0) & kValueBits;
  return *speed;
}

std::string_view TMemoryDeviceInformation::GetFormFactor() const { return FormFactorCoded().text; }
CodedText TMemoryDeviceInformation::FormFactorCoded() const { return kMemoryFormFactorTexts.Decode(FieldByte(0x0E)); }

std::string_view TMemoryDeviceInformation::GetMemoryTypeStr() const { return MemoryTypeCoded().text; }
CodedText TMemoryDeviceInformation::MemoryTypeCoded() const { return kMemoryTypeTexts.Decode(FieldByte(0x12)); }

}  // namespace korvane
