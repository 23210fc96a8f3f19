#pragma once
// Record classes of structure types 21 and 22.
//
// Fields are read at their fixed offsets; a field that lies past the
// structure's formatted area is absent and reads as described at each
// accessor (see TSmbiosRecord).

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "smbios/records/smbios_record.h"
#include "smbios/tables/coded_text.h"

namespace korvane {

// Type 21, Built-in Pointing Device.
class TBuiltInPointingDeviceInformation : public TSmbiosRecord {
 public:
  using TSmbiosRecord::TSmbiosRecord;
  TSmbiosStructureRef RAWBuiltInPointingDeviceInfo() const { return Raw(); }

  // Texts of the bytes at 04h and 05h. These two are program text (UTF-8,
  // converted to the report's code set like any text of the program), not
  // firmware bytes; codes without a text give "Unknown".
  std::string GetType() const;
  std::string GetInterface() const;
  CodedText TypeCoded() const;
  CodedText InterfaceCoded() const;
  // Byte 06h.
  uint8_t NumberOfButtons() const;
};

// Type 22, Portable Battery.
class TBatteryInformation : public TSmbiosRecord {
 public:
  using TSmbiosRecord::TSmbiosRecord;
  TSmbiosStructureRef RAWBatteryInfo() const { return Raw(); }

  // The strings named at 04h, 05h, 06h, 07h, 08h, 0Eh and 14h (8-bit text).
  std::string_view GetLocationStr() const;
  std::string_view GetManufacturerStr() const;
  std::string_view GetManufacturerDateStr() const;
  std::string_view GetSerialNumberStr() const;
  std::string_view GetDeviceNameStr() const;
  std::string_view GetSBDSVersionNumberStr() const;
  std::string_view GetSBDSDeviceChemistryStr() const;
  // Text of the byte at 09h (8-bit text); codes without a text give "Unknown".
  std::string_view GetDeviceChemistry() const;
  CodedText DeviceChemistryCoded() const;
  // The packed word at 12h (bits 15..9 year - 1980, 8..5 month, 4..0 day) as
  // a calendar date; none when the word forms no valid date (0000h, which a
  // battery without SBDS data holds, among them).
  std::optional<std::chrono::year_month_day> GetSBDSManufacturerDate() const;

  // Design capacity in mWh: the word at 0Ah times the multiplier at 15h.
  // A structure that ends before 15h (SMBIOS 2.0) has no multiplier: its
  // word is the capacity itself.
  uint32_t DesignCapacity() const;
  uint16_t DesignVoltage() const;        // word at 0Ch, millivolts
  uint8_t MaximumError() const;          // byte at 0Fh, percent
  uint16_t SBDSSerialNumber() const;     // word at 10h
  uint16_t SBDSManufactureDate() const;  // word at 12h, packed
  uint32_t OEMSpecific() const;          // double word at 16h
};

// Day, month and year of an SBDS manufacture date, "DD-MM-YYYY".
std::string FormatSbdsDate(const std::chrono::year_month_day& date);

}  // namespace korvane
