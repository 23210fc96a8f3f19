#pragma once
// Record classes of structure types 0, 1, 2, 3 and 11.
//
// String decoders return the structure's string named by the field: 8-bit
// firmware text, empty when the number is 0, past the string-set or when the
// field lies past the structure's Length. Table decoders return program text
// (plain ASCII here). Fields past the Length read as "not given" (see
// TSmbiosRecord).

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "smbios/records/smbios_record.h"
#include "smbios/tables/coded_text.h"
#include "smbios/tables/flag_bits.h"

namespace korvane {

// Type 0, BIOS Information.
class TBiosInformation : public TSmbiosRecord {
 public:
  using TSmbiosRecord::TSmbiosRecord;
  TSmbiosStructureRef RAWBiosInformation() const { return Raw(); }

  std::string_view VendorStr() const;       // 04h
  std::string_view VersionStr() const;      // 05h
  std::string_view ReleaseDateStr() const;  // 08h

  uint16_t StartingAddressSegment() const;  // 06h
  uint8_t RomSize() const;                  // 09h: size in 64 KB units, minus one
  uint16_t ExtendedRomSize() const;         // 18h, read when RomSize() is FFh
  // The ROM size in kilobytes: from the byte, or for FFh from Extended ROM
  // Size when the structure holds it and its unit is MB or GB.
  uint64_t RomSizeKb() const;
  // 14h to 17h (from version 2.4). FFh means "not given"; so does a structure
  // too short to hold the byte.
  uint8_t SystemBiosMajorRelease() const;
  uint8_t SystemBiosMinorRelease() const;
  uint8_t EmbeddedControllerMajorRelease() const;
  uint8_t EmbeddedControllerMinorRelease() const;
};

// Type 1, System Information.
class TSystemInformation : public TSmbiosRecord {
 public:
  using TSmbiosRecord::TSmbiosRecord;
  TSmbiosStructureRef RAWSystemInformation() const { return Raw(); }

  std::string_view ManufacturerStr() const;  // 04h
  std::string_view ProductNameStr() const;   // 05h
  std::string_view VersionStr() const;       // 06h
  std::string_view SerialNumberStr() const;  // 07h
  std::string_view SKUNumberStr() const;     // 19h
  std::string_view FamilyStr() const;        // 1Ah

  // The 16 UUID bytes at 08h in stored order (from version 2.1); none when
  // the structure is too short to hold them.
  std::optional<std::array<uint8_t, 16>> UUID() const;
};

// Type 2, Base Board Information.
class TBaseBoardInformation : public TSmbiosRecord {
 public:
  using TSmbiosRecord::TSmbiosRecord;
  TSmbiosStructureRef RAWBaseBoardInformation() const { return Raw(); }

  std::string_view BoardTypeStr() const;          // 0Dh, table
  std::string_view ManufacturerStr() const;       // 04h
  std::string_view ProductStr() const;            // 05h
  std::string_view VersionStr() const;            // 06h
  std::string_view SerialNumberStr() const;       // 07h
  std::string_view AssetTagStr() const;           // 08h
  std::string_view LocationinChassisStr() const;  // 0Ah

  uint8_t FeatureFlags() const;                    // 09h
  FlagBits FeatureFlagBits() const;                // 09h, named
  uint16_t ChassisHandle() const;                  // 0Bh
  uint8_t BoardType() const;                       // 0Dh
  CodedText BoardTypeCoded() const;                // 0Dh, table
  uint8_t NumberOfContainedObjectHandles() const;  // 0Eh
};

// Type 3, System Enclosure or Chassis.
class TEnclosureInformation : public TSmbiosRecord {
 public:
  using TSmbiosRecord::TSmbiosRecord;
  TSmbiosStructureRef RAWEnclosureInformation() const { return Raw(); }

  std::string_view ManufacturerStr() const;      // 04h
  std::string_view VersionStr() const;           // 06h
  std::string_view SerialNumberStr() const;      // 07h
  std::string_view AssetTagNumberStr() const;    // 08h
  std::string_view TypeStr() const;              // 05h without the lock bit 7, table
  std::string_view BootUpStateStr() const;       // 09h, state table
  std::string_view PowerSupplyStateStr() const;  // 0Ah, state table
  CodedText TypeCoded() const;
  CodedText BootUpStateCoded() const;
  CodedText PowerSupplyStateCoded() const;
};

// Type 11, OEM Strings.
class TOEMStringsInformation : public TSmbiosRecord {
 public:
  using TSmbiosRecord::TSmbiosRecord;
  TSmbiosStructureRef RAWOEMStringsInformation() const { return Raw(); }

  uint8_t Count() const;  // 04h
  // String number `index` of the structure (1 is the first).
  std::string_view GetOEMString(int index) const { return String(index); }
};

}  // namespace korvane
