/*
 * Decodes fields of the SMBIOS BIOS, system, base board, enclosure and OEM string records by
 * reading fixed offsets through the helpers of TSmbiosRecord. Byte and word reads yield an
 * optional, and each accessor decides what a missing field becomes: 0 for most plain numbers, FFh
 * for release numbers, no value for the UUID. Coded fields are looked up in text tables, and their
 * text-only variants return the text part of the same lookup. Nothing is cached here, so each call
 * reads the structure again.
 */
#include "smbios/records/bios_system_records.h"
#include "smbios/tables/bios_system_tables.h"
#include "smbios/tables/flag_name_tables.h"

#include <iterator>

namespace korvane {
namespace {

// The release bytes use FFh for "not given".
constexpr uint8_t kReleaseNotGiven = 0xFF;
// Bit 7 of the enclosure type tells whether a chassis lock is present.
constexpr uint8_t kChassisLockBit = 0x80;
// A ROM Size byte of FFh: the ROM is 16 MB or more and its size is in the
// Extended ROM Size word at 18h (bits 13..0 the size, bits 15..14 the unit).
constexpr uint8_t kRomSizeExtended = 0xFF;
// Indexed by the two unit bits: 0 gives 1024 KB per MB and 1 gives 1048576 KB per GB. The number
// of entries is also the limit RomSizeKb checks the unit against.
constexpr uint64_t kKbPerUnit[] = {1024, 1024 * 1024};  // MB, GB; units 2 and 3 are reserved

}  // namespace

std::string_view TBiosInformation::VendorStr() const { return FieldString(0x04); }
std::string_view TBiosInformation::VersionStr() const { return FieldString(0x05); }
std::string_view TBiosInformation::ReleaseDateStr() const { return FieldString(0x08); }
// A missing field and a stored 0 look the same to the caller; the same holds for the other
// accessors that fall back to 0.
uint16_t TBiosInformation::StartingAddressSegment() const { return FieldWord(0x06).value_or(0); }
uint8_t TBiosInformation::RomSize() const { return FieldByte(0x09).value_or(0); }
uint16_t TBiosInformation::ExtendedRomSize() const { return FieldWord(0x18).value_or(0); }

uint64_t TBiosInformation::RomSizeKb() const {
  // The byte counts 64 KB units minus one: 0x0F gives 16 * 64 = 1024 KB, and 0xFF gives 16384 KB,
  // which is also the fallback when the extended size cannot be used.
  const uint64_t from_byte = (static_cast<uint64_t>(RomSize()) + 1) * 64;
  // Read directly and not through ExtendedRomSize(), which turns a missing word into 0 and would
  // make it look like a size of 0 MB.
  const std::optional<uint16_t> word = FieldWord(0x18);
  if (RomSize() != kRomSizeExtended || !word) return from_byte;
  const uint16_t extended = *word;
  const unsigned unit = extended >> 14;
  // Guards the array access below, since two bits can also hold 2 or 3.
  if (unit >= std::size(kKbPerUnit)) return from_byte;
  // 0x0020 has unit 0 and gives 32 * 1024 = 32768 KB; 0x4001 has unit 1 and gives 1048576 KB. The
  // largest GB value does not fit in 32 bits, hence the 64-bit factors.
  return (extended & 0x3FFFu) * kKbPerUnit[unit];
}
// Falls back to FFh and not 0, because 0 is a valid release number.
uint8_t TBiosInformation::SystemBiosMajorRelease() const { return FieldByte(0x14).value_or(kReleaseNotGiven); }
uint8_t TBiosInformation::SystemBiosMinorRelease() const { return FieldByte(0x15).value_or(kReleaseNotGiven); }
uint8_t TBiosInformation::EmbeddedControllerMajorRelease() const { return FieldByte(0x16).value_or(kReleaseNotGiven); }
uint8_t TBiosInformation::EmbeddedControllerMinorRelease() const { return FieldByte(0x17).value_or(kReleaseNotGiven); }

std::string_view TSystemInformation::ManufacturerStr() const { return FieldString(0x04); }
std::string_view TSystemInformation::ProductNameStr() const { return FieldString(0x05); }
std::string_view TSystemInformation::VersionStr() const { return FieldString(0x06); }
std::string_view TSystemInformation::SerialNumberStr() const { return FieldString(0x07); }
// This field and the next lie behind the UUID, which fills 08h to 17h, so a shorter structure can
// hold a UUID and still give empty text for both.
std::string_view TSystemInformation::SKUNumberStr() const { return FieldString(0x19); }
std::string_view TSystemInformation::FamilyStr() const { return FieldString(0x1A); }

std::optional<std::array<uint8_t, 16>> TSystemInformation::UUID() const {
  constexpr size_t kOffset = 0x08;
  std::array<uint8_t, 16> uuid{};
  // Checks all 16 bytes at once, so a structure that ends inside the UUID yields none and not a
  // partly zeroed one.
  if (!InFormattedArea(kOffset, uuid.size())) return std::nullopt;
  for (size_t i = 0; i < uuid.size(); ++i) uuid[i] = FieldByte(kOffset + i).value_or(0);
  return uuid;
}

std::string_view TBaseBoardInformation::BoardTypeStr() const { return BoardTypeCoded().text; }
// The optional goes to the table as it is, so a missing byte stays distinct from a stored 0;
// BoardType() returns 0 for both.
CodedText TBaseBoardInformation::BoardTypeCoded() const { return kBoardTypeTexts.Decode(FieldByte(0x0D)); }
// Keeps the optional too, whereas FeatureFlags() reports a missing byte as no flags set.
FlagBits TBaseBoardInformation::FeatureFlagBits() const { return {FieldByte(0x09), kBoardFeatureFlagNames}; }
std::string_view TBaseBoardInformation::ManufacturerStr() const { return FieldString(0x04); }
std::string_view TBaseBoardInformation::ProductStr() const { return FieldString(0x05); }
std::string_view TBaseBoardInformation::VersionStr() const { return FieldString(0x06); }
std::string_view TBaseBoardInformation::SerialNumberStr() const { return FieldString(0x07); }
std::string_view TBaseBoardInformation::AssetTagStr() const { return FieldString(0x08); }
std::string_view TBaseBoardInformation::LocationinChassisStr() const { return FieldString(0x0A); }
uint8_t TBaseBoardInformation::FeatureFlags() const { return FieldByte(0x09).value_or(0); }
uint16_t TBaseBoardInformation::ChassisHandle() const { return FieldWord(0x0B).value_or(0); }
uint8_t TBaseBoardInformation::BoardType() const { return FieldByte(0x0D).value_or(0); }
// Gives the count only; the handles themselves are not read here.
uint8_t TBaseBoardInformation::NumberOfContainedObjectHandles() const { return FieldByte(0x0E).value_or(0); }

std::string_view TEnclosureInformation::ManufacturerStr() const { return FieldString(0x04); }
std::string_view TEnclosureInformation::VersionStr() const { return FieldString(0x06); }
std::string_view TEnclosureInformation::SerialNumberStr() const { return FieldString(0x07); }
std::string_view TEnclosureInformation::AssetTagNumberStr() const { return FieldString(0x08); }
std::string_view TEnclosureInformation::TypeStr() const { return TypeCoded().text; }
std::string_view TEnclosureInformation::BootUpStateStr() const { return BootUpStateCoded().text; }
std::string_view TEnclosureInformation::PowerSupplyStateStr() const { return PowerSupplyStateCoded().text; }
CodedText TEnclosureInformation::TypeCoded() const {
  const std::optional<uint8_t> type = FieldByte(0x05);
  // Clears bit 7 before the lookup, so 0x83 is decoded as type 3. The complement is computed as an
  // int, hence the explicit uint8_t, and a missing byte is passed on as missing.
  return kEnclosureTypeTexts.Decode(type ? std::optional<uint8_t>(*type & ~kChassisLockBit) : std::nullopt);
}
// Boot-up and power supply state share one table and differ only in the offset.
CodedText TEnclosureInformation::BootUpStateCoded() const { return kEnclosureStateTexts.Decode(FieldByte(0x09)); }
CodedText TEnclosureInformation::PowerSupplyStateCoded() const { return kEnclosureStateTexts.Decode(FieldByte(0x0A)); }

// The number stored in the record; GetOEMString does not check its index against it.
uint8_t TOEMStringsInformation::Count() const { return FieldByte(0x04).value_or(0); }

}  // namespace korvane
