#include "smbios/records/bios_system_records.h"
#include "smbios/records/formatted_field.h"
#include "smbios/tables/bios_system_tables.h"

namespace korvane {
namespace {

// The release bytes use FFh for "not given".
constexpr uint8_t kReleaseNotGiven = 0xFF;
// Bit 7 of the enclosure type tells whether a chassis lock is present.
constexpr uint8_t kChassisLockBit = 0x80;

}  // namespace

std::string_view TBiosInformation::VendorStr() const { return FieldString(*this, 0x04); }
std::string_view TBiosInformation::VersionStr() const { return FieldString(*this, 0x05); }
std::string_view TBiosInformation::ReleaseDateStr() const { return FieldString(*this, 0x08); }
uint16_t TBiosInformation::StartingAddressSegment() const { return FieldWord(*this, 0x06); }
uint8_t TBiosInformation::RomSize() const { return FieldByte(*this, 0x09); }
uint8_t TBiosInformation::SystemBiosMajorRelease() const { return FieldByte(*this, 0x14, kReleaseNotGiven); }
uint8_t TBiosInformation::SystemBiosMinorRelease() const { return FieldByte(*this, 0x15, kReleaseNotGiven); }
uint8_t TBiosInformation::EmbeddedControllerMajorRelease() const { return FieldByte(*this, 0x16, kReleaseNotGiven); }
uint8_t TBiosInformation::EmbeddedControllerMinorRelease() const { return FieldByte(*this, 0x17, kReleaseNotGiven); }

std::string_view TSystemInformation::ManufacturerStr() const { return FieldString(*this, 0x04); }
std::string_view TSystemInformation::ProductNameStr() const { return FieldString(*this, 0x05); }
std::string_view TSystemInformation::VersionStr() const { return FieldString(*this, 0x06); }
std::string_view TSystemInformation::SerialNumberStr() const { return FieldString(*this, 0x07); }
std::string_view TSystemInformation::SKUNumberStr() const { return FieldString(*this, 0x19); }
std::string_view TSystemInformation::FamilyStr() const { return FieldString(*this, 0x1A); }

std::optional<std::array<uint8_t, 16>> TSystemInformation::UUID() const {
  constexpr size_t kOffset = 0x08;
  std::array<uint8_t, 16> uuid{};
  if (!InFormattedArea(kOffset, uuid.size())) return std::nullopt;
  for (size_t i = 0; i < uuid.size(); ++i) uuid[i] = Byte(kOffset + i);
  return uuid;
}

std::string_view TBaseBoardInformation::BoardTypeStr() const { return BoardTypeText(BoardType()); }
std::string_view TBaseBoardInformation::ManufacturerStr() const { return FieldString(*this, 0x04); }
std::string_view TBaseBoardInformation::ProductStr() const { return FieldString(*this, 0x05); }
std::string_view TBaseBoardInformation::VersionStr() const { return FieldString(*this, 0x06); }
std::string_view TBaseBoardInformation::SerialNumberStr() const { return FieldString(*this, 0x07); }
std::string_view TBaseBoardInformation::AssetTagStr() const { return FieldString(*this, 0x08); }
std::string_view TBaseBoardInformation::LocationinChassisStr() const { return FieldString(*this, 0x0A); }
uint8_t TBaseBoardInformation::FeatureFlags() const { return FieldByte(*this, 0x09); }
uint16_t TBaseBoardInformation::ChassisHandle() const { return FieldWord(*this, 0x0B); }
uint8_t TBaseBoardInformation::BoardType() const { return FieldByte(*this, 0x0D); }
uint8_t TBaseBoardInformation::NumberOfContainedObjectHandles() const { return FieldByte(*this, 0x0E); }

std::string_view TEnclosureInformation::ManufacturerStr() const { return FieldString(*this, 0x04); }
std::string_view TEnclosureInformation::VersionStr() const { return FieldString(*this, 0x06); }
std::string_view TEnclosureInformation::SerialNumberStr() const { return FieldString(*this, 0x07); }
std::string_view TEnclosureInformation::AssetTagNumberStr() const { return FieldString(*this, 0x08); }
std::string_view TEnclosureInformation::TypeStr() const {
  return EnclosureTypeText(static_cast<uint8_t>(FieldByte(*this, 0x05) & ~kChassisLockBit));
}
std::string_view TEnclosureInformation::BootUpStateStr() const { return EnclosureStateText(FieldByte(*this, 0x09)); }
std::string_view TEnclosureInformation::PowerSupplyStateStr() const {
  return EnclosureStateText(FieldByte(*this, 0x0A));
}

uint8_t TOEMStringsInformation::Count() const { return FieldByte(*this, 0x04); }

}  // namespace korvane
