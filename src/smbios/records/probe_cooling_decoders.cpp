/*
 * Decodes voltage, current and temperature probes and cooling devices. These structures pack a
 * status and a location or type into one byte, so the helpers at the top split that byte once for
 * all four classes, and the Coded methods choose the offset and the table. Absence travels as an
 * empty optional up to Decode, while the plain numeric getters replace it with a default.
 */
#include "smbios/smbios_helpers.h"
#include "smbios/records/probe_cooling_records.h"
#include "smbios/tables/probe_cooling_tables.h"

namespace korvane {
namespace {

// Offsets of the fields the probe records share: description string and the
// packed location-and-status byte.
constexpr size_t kProbeDescription = 0x04;
// Holds for the three probe classes only; the cooling device keeps its packed byte at 06h and
// passes it to the same splitting helpers itself.
constexpr size_t kProbeLocationAndStatus = 0x05;

// Bits 7..5 of the packed byte; an absent byte reads as 0.
CodedText StatusOf(std::optional<uint8_t> packed) {
  // For 67h (binary 011 00111) this looks up status 3. The explicit optional type is needed
  // because the bit value and nullopt have no common type for the conditional.
  return kProbeStatusTexts.Decode(packed ? std::optional<uint8_t>(GetBitRange(*packed, 7, 5)) : std::nullopt);
}

// Bits 4..0 of the packed byte.
CodedText TypeOrLocationOf(std::optional<uint8_t> packed, const ByteTextTable& table) {
  // The same 67h gives code 7 here. The caller supplies the table, since the meaning of these five
  // bits depends on the structure type.
  return table.Decode(packed ? std::optional<uint8_t>(GetBitRange(*packed, 4, 0)) : std::nullopt);
}

// Decoders the probe records share. The voltage and electrical-current
// probes know the locations up to "01011" only (ShortProbeLocation).
std::string_view ProbeDescription(const TSmbiosRecord& probe) { return probe.FieldString(kProbeDescription); }
// Serves both the voltage and the electrical-current probe, so a change to its table shows up in
// both.
CodedText ShortProbeLocation(const TSmbiosRecord& probe) {
  return TypeOrLocationOf(probe.FieldByte(kProbeLocationAndStatus), kVoltageCurrentProbeLocationTexts);
}
CodedText ProbeStatus(const TSmbiosRecord& probe) { return StatusOf(probe.FieldByte(kProbeLocationAndStatus)); }

}  // namespace

std::string_view TVoltageProbeInformation::GetDescriptionStr() const { return ProbeDescription(*this); }
std::string_view TVoltageProbeInformation::GetLocation() const { return LocationCoded().text; }
std::string_view TVoltageProbeInformation::GetStatus() const { return StatusCoded().text; }
CodedText TVoltageProbeInformation::LocationCoded() const { return ShortProbeLocation(*this); }
CodedText TVoltageProbeInformation::StatusCoded() const { return ProbeStatus(*this); }

std::string_view TElectricalCurrentProbeInformation::GetDescriptionStr() const { return ProbeDescription(*this); }
std::string_view TElectricalCurrentProbeInformation::GetLocation() const { return LocationCoded().text; }
std::string_view TElectricalCurrentProbeInformation::GetStatus() const { return StatusCoded().text; }
CodedText TElectricalCurrentProbeInformation::LocationCoded() const { return ShortProbeLocation(*this); }
CodedText TElectricalCurrentProbeInformation::StatusCoded() const { return ProbeStatus(*this); }

std::string_view TTemperatureProbeInformation::GetDescriptionStr() const { return ProbeDescription(*this); }
std::string_view TTemperatureProbeInformation::GetLocation() const { return LocationCoded().text; }
std::string_view TTemperatureProbeInformation::GetStatus() const { return StatusCoded().text; }
// Does not use ShortProbeLocation, because temperature probes have a location table of their own;
// only the status decoding is shared.
CodedText TTemperatureProbeInformation::LocationCoded() const {
  return TypeOrLocationOf(FieldByte(kProbeLocationAndStatus), kTemperatureProbeLocationTexts);
}
CodedText TTemperatureProbeInformation::StatusCoded() const { return ProbeStatus(*this); }
// Keeps absence visible, while LocationAndStatus below returns 0 both for a missing byte and for a
// stored 0.
std::optional<uint8_t> TTemperatureProbeInformation::LocationAndStatusByte() const {
  return FieldByte(kProbeLocationAndStatus);
}

uint8_t TTemperatureProbeInformation::LocationAndStatus() const {
  return FieldByte(kProbeLocationAndStatus).value_or(0);
}
// This and the other measurement getters fall back to kProbeValueUnknown, because 0 could be taken
// for a real reading. Callers need to compare with that constant before doing arithmetic on the
// result.
uint16_t TTemperatureProbeInformation::MaximumValue() const { return FieldWord(0x06).value_or(kProbeValueUnknown); }
uint16_t TTemperatureProbeInformation::MinimumValue() const { return FieldWord(0x08).value_or(kProbeValueUnknown); }
uint16_t TTemperatureProbeInformation::Resolution() const { return FieldWord(0x0A).value_or(kProbeValueUnknown); }
uint16_t TTemperatureProbeInformation::Tolerance() const { return FieldWord(0x0C).value_or(kProbeValueUnknown); }
uint16_t TTemperatureProbeInformation::Accuracy() const { return FieldWord(0x0E).value_or(kProbeValueUnknown); }
uint32_t TTemperatureProbeInformation::OEMDefined() const { return FieldDWord(0x10).value_or(0); }
// The whole word must lie inside the formatted area: a length byte of 15h
// would cut it in half.
bool TTemperatureProbeInformation::HasNominalValue() const { return FieldWord(0x14).has_value(); }
// The fallback looks the same as a stored unknown value; HasNominalValue tells the two apart.
uint16_t TTemperatureProbeInformation::NominalValue() const { return FieldWord(0x14).value_or(kProbeValueUnknown); }

// The description number sits at 0Eh here, not at the probes' 04h, which in this structure holds
// the temperature probe handle. ProbeDescription would therefore read the wrong byte.
std::string_view TCoolingDeviceInformation::GetDescriptionStr() const { return FieldString(0x0E); }
std::string_view TCoolingDeviceInformation::GetDeviceType() const { return DeviceTypeCoded().text; }
std::string_view TCoolingDeviceInformation::GetStatus() const { return StatusCoded().text; }
CodedText TCoolingDeviceInformation::DeviceTypeCoded() const {
  // Uses the location helper for the device type, since both lie in bits 4..0; only the table
  // differs.
  return TypeOrLocationOf(DeviceTypeAndStatusByte(), kCoolingDeviceTypeTexts);
}
CodedText TCoolingDeviceInformation::StatusCoded() const { return StatusOf(DeviceTypeAndStatusByte()); }
std::optional<uint8_t> TCoolingDeviceInformation::DeviceTypeAndStatusByte() const { return FieldByte(0x06); }

// An absent probe handle reads as FFFFh, "no probe".
uint16_t TCoolingDeviceInformation::TemperatureProbeHandle() const { return FieldWord(0x04).value_or(0xFFFF); }
// Returns type and status still packed, with 0 for a missing byte; DeviceTypeAndStatusByte reads
// the same offset and keeps the absence.
uint8_t TCoolingDeviceInformation::DeviceTypeAndStatus() const { return FieldByte(0x06).value_or(0); }
uint8_t TCoolingDeviceInformation::CoolingUnitGroup() const { return FieldByte(0x07).value_or(0); }
uint32_t TCoolingDeviceInformation::OEMDefined() const { return FieldDWord(0x08).value_or(0); }
// A missing speed word reads as unknown and not as 0, which would look like a stopped device.
uint16_t TCoolingDeviceInformation::NominalSpeed() const { return FieldWord(0x0C).value_or(kProbeValueUnknown); }

}  // namespace korvane
