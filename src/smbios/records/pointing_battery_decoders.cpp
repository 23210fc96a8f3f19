/*
 * Reads pointing device and battery structures. Codes become texts through lookup tables, strings
 * come from string-number bytes, and absent numbers are replaced by a default, so the numeric
 * getters cannot tell a missing field from one that stores that default. The packed manufacture
 * date goes from SBDSManufactureDate through GetSBDSManufacturerDate, which checks it, and can
 * then be printed by FormatSbdsDate.
 */
#include <cstdio>

#include "smbios/records/pointing_battery_records.h"
#include "smbios/smbios_helpers.h"
#include "smbios/tables/pointing_battery_tables.h"

namespace korvane {

std::string TBuiltInPointingDeviceInformation::GetType() const { return std::string(TypeCoded().text); }
std::string TBuiltInPointingDeviceInformation::GetInterface() const { return std::string(InterfaceCoded().text); }
CodedText TBuiltInPointingDeviceInformation::TypeCoded() const {
  return kPointingDeviceTypeTexts.Decode(FieldByte(0x04));
}
CodedText TBuiltInPointingDeviceInformation::InterfaceCoded() const {
  return kPointingDeviceInterfaceTexts.Decode(FieldByte(0x05));
}

uint8_t TBuiltInPointingDeviceInformation::NumberOfButtons() const { return FieldByte(0x06).value_or(0); }

std::string_view TBatteryInformation::GetLocationStr() const { return FieldString(0x04); }
std::string_view TBatteryInformation::GetManufacturerStr() const { return FieldString(0x05); }
std::string_view TBatteryInformation::GetManufacturerDateStr() const { return FieldString(0x06); }
std::string_view TBatteryInformation::GetSerialNumberStr() const { return FieldString(0x07); }
std::string_view TBatteryInformation::GetDeviceNameStr() const { return FieldString(0x08); }
std::string_view TBatteryInformation::GetSBDSVersionNumberStr() const { return FieldString(0x0E); }
std::string_view TBatteryInformation::GetSBDSDeviceChemistryStr() const { return FieldString(0x14); }

std::string_view TBatteryInformation::GetDeviceChemistry() const { return DeviceChemistryCoded().text; }
CodedText TBatteryInformation::DeviceChemistryCoded() const { return kBatteryChemistryTexts.Decode(FieldByte(0x09)); }

// For example, 50CFh splits into year 40, month 6 and day 15, which is 15 June 2020. Seven year
// bits cover 1980 to 2107. An absent word reads as 0, so its month and day are 0 and it ends as
// nullopt like a stored 0000h.
std::optional<std::chrono::year_month_day> TBatteryInformation::GetSBDSManufacturerDate() const {
  const uint16_t packed = SBDSManufactureDate();
  const std::chrono::year_month_day date{std::chrono::year(static_cast<int>(GetBitRange(packed, 15, 9)) + 1980),
                                         std::chrono::month(GetBitRange(packed, 8, 5)),
                                         std::chrono::day(GetBitRange(packed, 4, 0))};
  // ok() rejects month 0 or above 12 and a day 0 or past the end of the month.
  if (!date.ok()) return std::nullopt;
  return date;
}

uint32_t TBatteryInformation::DesignCapacity() const {
  // The fallback is 1 and not 0, because 0 would wipe out the capacity of a structure without this
  // byte. A word of 4400 with multiplier 10 gives 44000; the largest product, 65535 * 255, fits
  // easily in 32 bits.
  const uint8_t multiplier = FieldByte(0x15).value_or(1);
  return static_cast<uint32_t>(FieldWord(0x0A).value_or(0)) * multiplier;
}

uint16_t TBatteryInformation::DesignVoltage() const { return FieldWord(0x0C).value_or(0); }
uint8_t TBatteryInformation::MaximumError() const { return FieldByte(0x0F).value_or(0); }
uint16_t TBatteryInformation::SBDSSerialNumber() const { return FieldWord(0x10).value_or(0); }
uint16_t TBatteryInformation::SBDSManufactureDate() const { return FieldWord(0x12).value_or(0); }
uint32_t TBatteryInformation::OEMSpecific() const { return FieldDWord(0x16).value_or(0); }

std::string FormatSbdsDate(const std::chrono::year_month_day& date) {
  // A date with a four-digit year takes 10 characters plus the terminator, such as "15-06-2020";
  // snprintf would cut a longer text to the buffer.
  char text[16];
  std::snprintf(text, sizeof text, "%02u-%02u-%04d", static_cast<unsigned>(date.day()),
                static_cast<unsigned>(date.month()), static_cast<int>(date.year()));
  return text;
}

}  // namespace korvane
