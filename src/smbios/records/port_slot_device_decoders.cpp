/*
 * Decodes port, slot and on-board device structures. Code bytes are looked up in text tables, slot
 * characteristics are paired with their bit names, and the on-board device type byte is split into
 * an enabled bit and a type code. The Coded methods hand the optional byte to Decode, and most
 * text getters take their text from them.
 */
#include "smbios/records/port_slot_device_records.h"
#include "smbios/smbios_helpers.h"
#include "smbios/tables/flag_name_tables.h"
#include "smbios/tables/port_slot_device_tables.h"

namespace korvane {

std::string_view TPortConnectorInformation::GetConnectorType(uint8_t Connector) const {
  return kConnectorTypeTexts[Connector];
}

// PortType() has already turned an absent byte into 0, so this looks up code 0 in that case,
// whereas PortTypeCoded passes the absence on to Decode.
std::string_view TPortConnectorInformation::PortTypeStr() const { return kPortTypeTexts[PortType()]; }
CodedText TPortConnectorInformation::InternalConnectorTypeCoded() const {
  return kConnectorTypeTexts.Decode(FieldByte(0x05));
}
CodedText TPortConnectorInformation::ExternalConnectorTypeCoded() const {
  return kConnectorTypeTexts.Decode(FieldByte(0x07));
}
CodedText TPortConnectorInformation::PortTypeCoded() const { return kPortTypeTexts.Decode(FieldByte(0x08)); }

std::string_view TSystemSlotInformation::GetSlotType() const { return SlotTypeCoded().text; }
std::string_view TSystemSlotInformation::GetSlotDataBusWidth() const { return SlotDataBusWidthCoded().text; }
std::string_view TSystemSlotInformation::GetCurrentUsage() const { return CurrentUsageCoded().text; }
std::string_view TSystemSlotInformation::GetSlotLength() const { return SlotLengthCoded().text; }
CodedText TSystemSlotInformation::SlotTypeCoded() const { return kSlotTypeTexts.Decode(FieldByte(0x05)); }
CodedText TSystemSlotInformation::SlotDataBusWidthCoded() const {
  return kSlotDataBusWidthTexts.Decode(FieldByte(0x06));
}
CodedText TSystemSlotInformation::CurrentUsageCoded() const { return kSlotCurrentUsageTexts.Decode(FieldByte(0x07)); }
CodedText TSystemSlotInformation::SlotLengthCoded() const { return kSlotLengthTexts.Decode(FieldByte(0x08)); }
// The byte stays optional beside its name table, so a missing byte is not turned into one with no
// bits set.
FlagBits TSystemSlotInformation::Characteristics1Bits() const {
  return {SlotCharacteristics1(), kSlotCharacteristics1Names};
}
FlagBits TSystemSlotInformation::Characteristics2Bits() const {
  return {SlotCharacteristics2(), kSlotCharacteristics2Names};
}

// Has three outcomes: nullopt when the byte is absent, otherwise true or false from bit 7. Test
// has_value() before the value, since an optional holding false is itself true in a condition.
std::optional<bool> TOnBoardSystemInformation::Enabled() const {
  const std::optional<uint8_t> type = DeviceType();
  return type ? std::optional<bool>(GetBit(*type, 7)) : std::nullopt;
}

std::string_view TOnBoardSystemInformation::GetTypeDescription() const { return TypeCoded().text; }
CodedText TOnBoardSystemInformation::TypeCoded() const {
  const std::optional<uint8_t> type = DeviceType();
  // Bit 7 is dropped before the lookup, so 83h and 03h both decode as code 3.
  return kOnBoardDeviceTypeTexts.Decode(type ? std::optional<uint8_t>(GetBitRange(*type, 6, 0)) : std::nullopt);
}

}  // namespace korvane
