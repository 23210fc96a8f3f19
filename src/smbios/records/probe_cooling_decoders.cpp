#include "smbios/smbios_helpers.h"
#include "smbios/records/probe_cooling_records.h"
#include "smbios/tables/probe_cooling_tables.h"

namespace korvane {
namespace {

// Offsets of the fields the probe records share: description string and the
// packed location-and-status byte.
constexpr size_t kProbeDescription = 0x04;
constexpr size_t kProbeLocationAndStatus = 0x05;

// Bits 7..5 of the packed byte.
std::string_view StatusOf(uint8_t packed) { return kProbeStatusTexts[static_cast<uint8_t>(GetBitRange(packed, 7, 5))]; }

// Bits 4..0 of the packed byte.
std::string_view TypeOrLocationOf(uint8_t packed, const ByteTextTable& table) {
  return table[static_cast<uint8_t>(GetBitRange(packed, 4, 0))];
}

// Decoders the probe records share. The voltage and electrical-current
// probes know the locations up to "01011" only (ShortProbeLocation).
std::string_view ProbeDescription(const TSmbiosRecord& probe) { return probe.FieldString(kProbeDescription); }
std::string_view ShortProbeLocation(const TSmbiosRecord& probe) {
  return TypeOrLocationOf(probe.FieldByte(kProbeLocationAndStatus).value_or(0), kVoltageCurrentProbeLocationTexts);
}
std::string_view ProbeStatus(const TSmbiosRecord& probe) {
  return StatusOf(probe.FieldByte(kProbeLocationAndStatus).value_or(0));
}

}  // namespace

std::string_view TVoltageProbeInformation::GetDescriptionStr() const { return ProbeDescription(*this); }
std::string_view TVoltageProbeInformation::GetLocation() const { return ShortProbeLocation(*this); }
std::string_view TVoltageProbeInformation::GetStatus() const { return ProbeStatus(*this); }

std::string_view TElectricalCurrentProbeInformation::GetDescriptionStr() const { return ProbeDescription(*this); }
std::string_view TElectricalCurrentProbeInformation::GetLocation() const { return ShortProbeLocation(*this); }
std::string_view TElectricalCurrentProbeInformation::GetStatus() const { return ProbeStatus(*this); }

std::string_view TTemperatureProbeInformation::GetDescriptionStr() const { return ProbeDescription(*this); }
std::string_view TTemperatureProbeInformation::GetLocation() const {
  return TypeOrLocationOf(LocationAndStatus(), kTemperatureProbeLocationTexts);
}
std::string_view TTemperatureProbeInformation::GetStatus() const { return ProbeStatus(*this); }

uint8_t TTemperatureProbeInformation::LocationAndStatus() const {
  return FieldByte(kProbeLocationAndStatus).value_or(0);
}
uint16_t TTemperatureProbeInformation::MaximumValue() const { return FieldWord(0x06).value_or(kProbeValueUnknown); }
uint16_t TTemperatureProbeInformation::MinimumValue() const { return FieldWord(0x08).value_or(kProbeValueUnknown); }
uint16_t TTemperatureProbeInformation::Resolution() const { return FieldWord(0x0A).value_or(kProbeValueUnknown); }
uint16_t TTemperatureProbeInformation::Tolerance() const { return FieldWord(0x0C).value_or(kProbeValueUnknown); }
uint16_t TTemperatureProbeInformation::Accuracy() const { return FieldWord(0x0E).value_or(kProbeValueUnknown); }
uint32_t TTemperatureProbeInformation::OEMDefined() const { return FieldDWord(0x10).value_or(0); }
// The whole word must lie inside the formatted area: a length byte of 15h
// would cut it in half.
bool TTemperatureProbeInformation::HasNominalValue() const { return FieldWord(0x14).has_value(); }
uint16_t TTemperatureProbeInformation::NominalValue() const { return FieldWord(0x14).value_or(kProbeValueUnknown); }

std::string_view TCoolingDeviceInformation::GetDescriptionStr() const { return FieldString(0x0E); }
std::string_view TCoolingDeviceInformation::GetDeviceType() const {
  return TypeOrLocationOf(DeviceTypeAndStatus(), kCoolingDeviceTypeTexts);
}
std::string_view TCoolingDeviceInformation::GetStatus() const { return StatusOf(DeviceTypeAndStatus()); }

// An absent probe handle reads as FFFFh, "no probe".
uint16_t TCoolingDeviceInformation::TemperatureProbeHandle() const { return FieldWord(0x04).value_or(0xFFFF); }
uint8_t TCoolingDeviceInformation::DeviceTypeAndStatus() const { return FieldByte(0x06).value_or(0); }
uint8_t TCoolingDeviceInformation::CoolingUnitGroup() const { return FieldByte(0x07).value_or(0); }
uint32_t TCoolingDeviceInformation::OEMDefined() const { return FieldDWord(0x08).value_or(0); }
uint16_t TCoolingDeviceInformation::NominalSpeed() const { return FieldWord(0x0C).value_or(kProbeValueUnknown); }

}  // namespace korvane
