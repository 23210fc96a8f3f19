#include "smbios/records/processor_cache_records.h"
#include "smbios/tables/flag_name_tables.h"
#include "smbios/tables/processor_cache_tables.h"

#include <iterator>
#include <span>

namespace korvane {
namespace {

constexpr std::string_view kSRAMTypeNames[] = {
    "SROther", "SRUnknown", "SRNon_Burst", "SRBurst", "SRPipelineBurst", "SRSynchronous", "SRAsynchronous",
};
constexpr unsigned kSRAMTypeCount = std::size(kSRAMTypeNames);

// Bit 15 of a cache size word: the rest counts 64 KB units instead of 1 KB.
// A word of FFFFh means the size is in the double word Cache Size 2, whose
// bit 31 is that granularity bit; a structure too short for it keeps the
// word's value.
int64_t CacheSizeKb(const TSmbiosRecord& cache, size_t word_offset, size_t dword_offset) {
  const uint16_t word = cache.FieldWord(word_offset).value_or(0);
  const std::optional<uint32_t> size2 = cache.FieldDWord(dword_offset);
  if (word == 0xFFFF && size2) {
    const uint32_t dword = *size2;
    const int64_t units = dword & 0x7FFFFFFF;
    return (dword & 0x80000000u) != 0 ? units * 64 : units;
  }
  const int32_t units = word & 0x7FFF;
  return (word & 0x8000) != 0 ? units * 64 : units;
}

// A count byte of FFh: the count is 256 or more and held in the word at
// `wide_offset`, when the structure holds it (FFFFh there is reserved).
uint16_t CountWithWide(const TSmbiosRecord& cpu, size_t byte_offset, size_t wide_offset) {
  const uint8_t count = cpu.FieldByte(byte_offset).value_or(0);
  const std::optional<uint16_t> wide = cpu.FieldWord(wide_offset);
  if (count != 0xFF || !wide) return count;
  return *wide == 0xFFFF ? count : *wide;
}

// Bits 0 to 6 of an SRAM type word; the higher bits name no element.
TCacheSRAMTypes SRAMTypes(uint16_t word) {
  TCacheSRAMTypes set;
  for (unsigned bit = 0; bit < kSRAMTypeCount; ++bit) {
    if ((word >> bit) & 1u) set.Include(static_cast<TCacheSRAMType>(bit));
  }
  return set;
}

// A code of a list indexed by code; a code past the list, or an absent
// field, prints the text of `unknown`. Code 0 prints the list's "Filler",
// which names no code: DMTF defines these codes from 1.
CodedText CodedFromList(std::span<const std::string_view> texts, std::optional<uint8_t> code, uint8_t unknown) {
  if (code && *code < texts.size()) return {*code, texts[*code], *code >= kFirstCacheCode};
  return {code, texts[unknown], false};
}

// Processor Family 2 words below this one mean "see the family byte".
constexpr uint16_t kFamily2InUse = 0x00FF;
// A family byte of FEh: the family is the Processor Family 2 word.
constexpr uint8_t kFamilyInWord = 0xFE;
// A Processor Upgrade byte of FFh: the socket is named by the Socket Type string.
constexpr uint8_t kUpgradeInSocketType = 0xFF;
// Bit 7 of the voltage byte: bits 0 to 6 hold the voltage times 10.
constexpr uint8_t kVoltageInTenths = 0x80;
// Otherwise bits 0, 1 and 2 flag the legacy voltages.
constexpr double kLegacyVoltages[] = {5.0, 3.3, 2.9};

}  // namespace

const TSetTypeInfo& TCacheSRAMTypes::TypeInfo() {
  static const TSetTypeInfo info{kSRAMTypeNames, sizeof(uint8_t)};
  return info;
}

const std::array<std::string_view, 7> ErrorCorrectionTypeStr = {
    "Filler", "Other", "Unknown", "None", "Parity", "Single bit ECC", "Multi bit ECC",
};

const std::array<std::string_view, 6> SystemCacheTypeStr = {
    "Filler", "Other", "Unknown", "Instruction", "Data", "Unified",
};

std::string_view TCacheInformation::SocketDesignationStr() const { return FieldString(0x04); }
int64_t TCacheInformation::GetMaximumCacheSize() const { return CacheSizeKb(*this, 0x07, 0x13); }
int64_t TCacheInformation::GetInstalledCacheSize() const { return CacheSizeKb(*this, 0x09, 0x17); }
TCacheSRAMTypes TCacheInformation::GetSupportedSRAMType() const { return SRAMTypes(FieldWord(0x0B).value_or(0)); }
TCacheSRAMTypes TCacheInformation::GetCurrentSRAMType() const { return SRAMTypes(FieldWord(0x0D).value_or(0)); }

TErrorCorrectionType TCacheInformation::GetErrorCorrectionType() const {
  // A structure too short for the byte (before version 2.1) has it unknown.
  const uint8_t code = FieldByte(0x10).value_or(static_cast<uint8_t>(TErrorCorrectionType::ECUnknown));
  return code < ErrorCorrectionTypeStr.size() ? static_cast<TErrorCorrectionType>(code)
                                              : TErrorCorrectionType::ECUnknown;
}

TSystemCacheType TCacheInformation::GetSystemCacheType() const {
  const uint8_t code = FieldByte(0x11).value_or(static_cast<uint8_t>(TSystemCacheType::SCUnknown));
  return code < SystemCacheTypeStr.size() ? static_cast<TSystemCacheType>(code) : TSystemCacheType::SCUnknown;
}

std::string_view TCacheInformation::AssociativityStr() const { return AssociativityCoded().text; }
CodedText TCacheInformation::AssociativityCoded() const { return kCacheAssociativityTexts.Decode(FieldByte(0x12)); }
CodedText TCacheInformation::ErrorCorrectionTypeCoded() const {
  return CodedFromList(ErrorCorrectionTypeStr, FieldByte(0x10), static_cast<uint8_t>(TErrorCorrectionType::ECUnknown));
}
CodedText TCacheInformation::SystemCacheTypeCoded() const {
  return CodedFromList(SystemCacheTypeStr, FieldByte(0x11), static_cast<uint8_t>(TSystemCacheType::SCUnknown));
}
FlagBits TCacheInformation::SupportedSRAMTypeBits() const { return {FieldWord(0x0B), kCacheSramTypeNames}; }
FlagBits TCacheInformation::CurrentSRAMTypeBits() const { return {FieldWord(0x0D), kCacheSramTypeNames}; }
uint16_t TCacheInformation::CacheConfiguration() const { return FieldWord(0x05).value_or(0); }

std::string_view TProcessorInformation::ProcessorManufacturerStr() const { return FieldString(0x07); }
std::string_view TProcessorInformation::SocketDesignationStr() const { return FieldString(0x04); }
std::string_view TProcessorInformation::ProcessorTypeStr() const { return ProcessorTypeCoded().text; }
CodedText TProcessorInformation::ProcessorTypeCoded() const { return kProcessorTypeTexts.Decode(FieldByte(0x05)); }

std::string_view TProcessorInformation::ProcessorFamilyStr() const { return ProcessorFamilyCoded().text; }
std::optional<uint16_t> TProcessorInformation::ProcessorFamilyCode() const { return ProcessorFamilyCoded().code; }

CodedText TProcessorInformation::ProcessorFamilyCoded() const {
  const std::optional<uint8_t> family = FieldByte(0x06);
  if (!family) return kProcessorFamilyTexts.Decode(std::nullopt);
  const std::optional<uint16_t> family2 = FieldWord(0x28);
  if (family2 && *family2 >= kFamily2InUse) return kProcessorFamily2Texts.Decode(*family2);
  // Words 01h-FDh repeat the byte codes; a byte of FEh defers to them.
  if (family2 && *family == kFamilyInWord) {
    const auto low = static_cast<uint8_t>(*family2 & 0xFF);
    return {*family2, kProcessorFamilyTexts[low], kProcessorFamilyTexts.Lists(low)};
  }
  return kProcessorFamilyTexts.Decode(family);
}

std::optional<std::array<uint8_t, 8>> TProcessorInformation::ProcessorIdBytes() const {
  std::array<uint8_t, 8> bytes{};
  for (size_t i = 0; i < bytes.size(); ++i) {
    const std::optional<uint8_t> byte = FieldByte(0x08 + i);
    if (!byte) return std::nullopt;
    bytes[i] = *byte;
  }
  return bytes;
}

std::string_view TProcessorInformation::ProcessorVersionStr() const { return FieldString(0x10); }

double TProcessorInformation::GetProcessorVoltaje() const {
  const uint8_t voltage = FieldByte(0x11).value_or(0);
  if ((voltage & kVoltageInTenths) != 0) return (voltage & ~kVoltageInTenths) / 10.0;
  for (unsigned bit = 0; bit < std::size(kLegacyVoltages); ++bit) {
    if ((voltage >> bit) & 1u) return kLegacyVoltages[bit];
  }
  return 0;
}

std::string_view TProcessorInformation::ProcessorUpgradeStr() const {
  const uint8_t upgrade = FieldByte(0x19).value_or(0);
  if (upgrade == kUpgradeInSocketType) {
    const std::string_view socket = SocketTypeStr();
    if (!socket.empty()) return socket;
  }
  return kProcessorUpgradeTexts[upgrade];
}
CodedText TProcessorInformation::ProcessorUpgradeCoded() const {
  return kProcessorUpgradeTexts.Decode(FieldByte(0x19));
}
FlagBits TProcessorInformation::CharacteristicBits() const { return {FieldWord(0x26), kProcessorCharacteristicNames}; }
std::string_view TProcessorInformation::SerialNumberStr() const { return FieldString(0x20); }
std::string_view TProcessorInformation::AssetTagStr() const { return FieldString(0x21); }
std::string_view TProcessorInformation::PartNumberStr() const { return FieldString(0x22); }
std::string_view TProcessorInformation::SocketTypeStr() const { return FieldString(0x32); }

uint16_t TProcessorInformation::ExternalClock() const { return FieldWord(0x12).value_or(0); }
uint16_t TProcessorInformation::MaxSpeed() const { return FieldWord(0x14).value_or(0); }
uint16_t TProcessorInformation::CurrentSpeed() const { return FieldWord(0x16).value_or(0); }
uint16_t TProcessorInformation::L1CacheHandle() const { return FieldWord(0x1A).value_or(0); }
uint16_t TProcessorInformation::L2CacheHandle() const { return FieldWord(0x1C).value_or(0); }
uint16_t TProcessorInformation::L3CacheHandle() const { return FieldWord(0x1E).value_or(0); }
uint16_t TProcessorInformation::CoreCount() const { return CountWithWide(*this, 0x23, 0x2A); }
uint16_t TProcessorInformation::CoreEnabled() const { return CountWithWide(*this, 0x24, 0x2C); }
uint16_t TProcessorInformation::ThreadCount() const { return CountWithWide(*this, 0x25, 0x2E); }
uint16_t TProcessorInformation::ProcessorCharacteristics() const { return FieldWord(0x26).value_or(0); }

}  // namespace korvane
