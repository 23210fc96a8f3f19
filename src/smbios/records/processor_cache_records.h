#pragma once
// Record classes of structure types 4 and 7.
//
// String decoders return the structure's string named by the field: 8-bit
// firmware text, empty when the number is 0, past the string-set or when the
// field lies past the structure's Length. Table decoders return program text
// (UTF-8: the processor family names hold the sign "®"). Fields past the
// Length read as "not given" (see TSmbiosRecord).

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "smbios/records/set_type_info.h"
#include "smbios/records/smbios_record.h"
#include "smbios/tables/coded_text.h"
#include "smbios/tables/flag_bits.h"

namespace korvane {

// Supported / Current SRAM Type bits 0 to 6 of a cache.
enum class TCacheSRAMType : uint8_t {
  SROther,
  SRUnknown,
  SRNon_Burst,
  SRBurst,
  SRPipelineBurst,
  SRSynchronous,
  SRAsynchronous,
};

// A set of TCacheSRAMType, one bit per element, 8-bit storage.
class TCacheSRAMTypes {
 public:
  TCacheSRAMTypes() = default;
  bool Contains(TCacheSRAMType element) const { return (bits_ >> static_cast<unsigned>(element)) & 1u; }
  void Include(TCacheSRAMType element) { bits_ = static_cast<uint8_t>(bits_ | (1u << static_cast<unsigned>(element))); }
  uint8_t Bits() const { return bits_; }
  static const TSetTypeInfo& TypeInfo();

 private:
  uint8_t bits_ = 0;
};

enum class TErrorCorrectionType : uint8_t {
  ECFiller,
  ECOther,
  ECUnknown,
  ECNone,
  ECParity,
  ECSingle_bitECC,
  ECMulti_bitECC,
};
// Indexed by TErrorCorrectionType.
extern const std::array<std::string_view, 7> ErrorCorrectionTypeStr;
// The first code the two cache lists name: their place 0 ("Filler") is no
// code of the table.
inline constexpr uint8_t kFirstCacheCode = 1;

enum class TSystemCacheType : uint8_t {
  SCFiller,
  SCOther,
  SCUnknown,
  SCInstruction,
  SCData,
  SCUnified,
};
// Indexed by TSystemCacheType.
extern const std::array<std::string_view, 6> SystemCacheTypeStr;

// Type 7, Cache Information.
class TCacheInformation : public TSmbiosRecord {
 public:
  using TSmbiosRecord::TSmbiosRecord;
  TSmbiosStructureRef RAWCacheInformation() const { return Raw(); }

  std::string_view SocketDesignationStr() const;  // 04h
  // Kilobytes, from the words at 07h and 09h, or for FFFFh from the double
  // words Maximum / Installed Cache Size 2 at 13h and 17h.
  int64_t GetMaximumCacheSize() const;
  int64_t GetInstalledCacheSize() const;
  TCacheSRAMTypes GetSupportedSRAMType() const;         // 0Bh
  TCacheSRAMTypes GetCurrentSRAMType() const;           // 0Dh
  TErrorCorrectionType GetErrorCorrectionType() const;  // 10h
  TSystemCacheType GetSystemCacheType() const;          // 11h
  std::string_view AssociativityStr() const;            // 12h, table
  CodedText ErrorCorrectionTypeCoded() const;           // 10h
  CodedText SystemCacheTypeCoded() const;               // 11h
  CodedText AssociativityCoded() const;                 // 12h
  // The SRAM type words with their DMTF bit names.
  FlagBits SupportedSRAMTypeBits() const;  // 0Bh
  FlagBits CurrentSRAMTypeBits() const;    // 0Dh

  uint16_t CacheConfiguration() const;  // 05h, undecoded
};

// Type 4, Processor Information.
class TProcessorInformation : public TSmbiosRecord {
 public:
  using TSmbiosRecord::TSmbiosRecord;
  TSmbiosStructureRef RAWProcessorInformation() const { return Raw(); }

  std::string_view ProcessorManufacturerStr() const;  // 07h
  std::string_view SocketDesignationStr() const;      // 04h
  std::string_view ProcessorTypeStr() const;          // 05h, table
  std::optional<uint8_t> ProcessorTypeCode() const { return FieldByte(0x05); }
  CodedText ProcessorTypeCoded() const;
  // Byte 06h in the family table, or word 28h in the second table when that
  // word is FFh or above. A byte of FEh with a word below FFh reads the word
  // in the family table. A structure too short for the word (before version
  // 2.6) uses the byte.
  std::string_view ProcessorFamilyStr() const;
  // The code ProcessorFamilyStr() names: the byte, or the word it defers to.
  std::optional<uint16_t> ProcessorFamilyCode() const;
  // Both, and whether the table that gives the text lists the code.
  CodedText ProcessorFamilyCoded() const;
  // The eight Processor ID bytes (08h) as stored.
  std::optional<std::array<uint8_t, 8>> ProcessorIdBytes() const;
  std::optional<uint8_t> VoltageByte() const { return FieldByte(0x11); }
  // Status (18h): bit 6 the socket is populated, bits 0-2 the processor's state.
  std::optional<uint8_t> Status() const { return FieldByte(0x18); }
  std::optional<uint8_t> ProcessorUpgradeCode() const { return FieldByte(0x19); }
  std::string_view ProcessorVersionStr() const;  // 10h
  double GetProcessorVoltaje() const;            // 11h, volts
  // 19h in the table; for FFh the Socket Type string (32h) when there is one.
  std::string_view ProcessorUpgradeStr() const;
  // 19h in the table alone.
  CodedText ProcessorUpgradeCoded() const;
  std::string_view SerialNumberStr() const;  // 20h
  std::string_view AssetTagStr() const;      // 21h
  std::string_view PartNumberStr() const;    // 22h
  std::string_view SocketTypeStr() const;    // 32h

  uint16_t ExternalClock() const;  // 12h, MHz
  uint16_t MaxSpeed() const;       // 14h, MHz
  uint16_t CurrentSpeed() const;   // 16h, MHz
  uint16_t L1CacheHandle() const;  // 1Ah
  uint16_t L2CacheHandle() const;  // 1Ch
  uint16_t L3CacheHandle() const;  // 1Eh
  // Counts from the bytes 23h, 24h, 25h; a byte of FFh sends the reader to
  // the words Core Count 2 (2Ah), Core Enabled 2 (2Ch), Thread Count 2 (2Eh).
  uint16_t CoreCount() const;
  uint16_t CoreEnabled() const;
  uint16_t ThreadCount() const;
  // Whether the structure holds the count bytes (2.5 and later).
  bool HasCounts() const { return InFormattedArea(0x23, 3); }
  uint16_t ProcessorCharacteristics() const;  // 26h
  FlagBits CharacteristicBits() const;        // 26h, named

  // The caches named by the L1/L2/L3 Cache Handle words (offsets 1Ah, 1Ch,
  // 1Eh); null when the handle is 0 or matches no cache of the same reader.
  const TCacheInformation* L1Chache = nullptr;
  const TCacheInformation* L2Chache = nullptr;
  const TCacheInformation* L3Chache = nullptr;
};

}  // namespace korvane
