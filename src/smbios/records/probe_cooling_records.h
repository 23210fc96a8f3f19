#pragma once
// Record classes of structure types 26, 27, 28 and 29.
//
// In the packed type/location-and-status bytes bits 7..5 give the status and
// bits 4..0 the device type or location. All decoder texts are 8-bit text.
//
// Fields are read at their fixed offsets; a field past the structure's
// formatted area is absent: a temperature or speed word then reads as its
// "not available" marker 8000h, any other number as 0, a string as empty.

#include <cstdint>
#include <optional>
#include <string_view>

#include "smbios/records/smbios_record.h"
#include "smbios/tables/coded_text.h"

namespace korvane {

// The 16-bit "not available" marker of the probe and cooling words.
inline constexpr uint16_t kProbeValueUnknown = 0x8000;

// Type 26, Voltage Probe.
class TVoltageProbeInformation : public TSmbiosRecord {
 public:
  using TSmbiosRecord::TSmbiosRecord;
  TSmbiosStructureRef RAWVoltageProbeInfo() const { return Raw(); }

  std::string_view GetDescriptionStr() const;  // string at 04h
  std::string_view GetLocation() const;        // bits 4..0 of 05h
  std::string_view GetStatus() const;          // bits 7..5 of 05h
  CodedText LocationCoded() const;
  CodedText StatusCoded() const;
};

// Type 27, Cooling Device.
class TCoolingDeviceInformation : public TSmbiosRecord {
 public:
  using TSmbiosRecord::TSmbiosRecord;
  TSmbiosStructureRef RAWCoolingDeviceInfo() const { return Raw(); }

  std::string_view GetDescriptionStr() const;  // string at 0Eh
  std::string_view GetDeviceType() const;      // bits 4..0 of 06h
  std::string_view GetStatus() const;          // bits 7..5 of 06h
  CodedText DeviceTypeCoded() const;
  CodedText StatusCoded() const;
  // The packed byte at 06h; none when the structure is too short for it.
  std::optional<uint8_t> DeviceTypeAndStatusByte() const;

  uint16_t TemperatureProbeHandle() const;  // word at 04h; FFFFh = no probe
  uint8_t DeviceTypeAndStatus() const;      // byte at 06h
  uint8_t CoolingUnitGroup() const;         // byte at 07h
  uint32_t OEMDefined() const;              // double word at 08h
  uint16_t NominalSpeed() const;            // word at 0Ch, rpm; 8000h = not available
};

// Type 28, Temperature Probe. Temperatures are unsigned words in 1/10 °C
// (resolution in 1/1000 °C); 8000h = not available.
class TTemperatureProbeInformation : public TSmbiosRecord {
 public:
  using TSmbiosRecord::TSmbiosRecord;
  TSmbiosStructureRef RAWTemperatureProbeInfo() const { return Raw(); }

  std::string_view GetDescriptionStr() const;  // string at 04h
  std::string_view GetLocation() const;        // bits 4..0 of 05h
  std::string_view GetStatus() const;          // bits 7..5 of 05h
  CodedText LocationCoded() const;
  CodedText StatusCoded() const;

  uint8_t LocationAndStatus() const;  // byte at 05h
  std::optional<uint8_t> LocationAndStatusByte() const;
  uint16_t MaximumValue() const;  // word at 06h
  uint16_t MinimumValue() const;  // word at 08h
  uint16_t Resolution() const;    // word at 0Ah
  uint16_t Tolerance() const;     // word at 0Ch
  uint16_t Accuracy() const;      // word at 0Eh, 1/100 %
  uint32_t OEMDefined() const;    // double word at 10h
  // The nominal value at 14h exists only in structures longer than 14h.
  bool HasNominalValue() const;
  uint16_t NominalValue() const;
};

// Type 29, Electrical Current Probe.
class TElectricalCurrentProbeInformation : public TSmbiosRecord {
 public:
  using TSmbiosRecord::TSmbiosRecord;
  TSmbiosStructureRef RAWElectricalCurrentProbeInfo() const { return Raw(); }

  std::string_view GetDescriptionStr() const;  // string at 04h
  std::string_view GetLocation() const;        // bits 4..0 of 05h
  std::string_view GetStatus() const;          // bits 7..5 of 05h
  CodedText LocationCoded() const;
  CodedText StatusCoded() const;
};

}  // namespace korvane
