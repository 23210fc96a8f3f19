#include "smbios/records/port_slot_device_records.h"
#include "smbios/smbios_helpers.h"
#include "smbios/tables/port_slot_device_tables.h"

namespace korvane {

std::string_view TPortConnectorInformation::GetConnectorType(uint8_t Connector) const {
  return kConnectorTypeTexts[Connector];
}

std::string_view TPortConnectorInformation::PortTypeStr() const { return kPortTypeTexts[PortType()]; }

std::string_view TSystemSlotInformation::GetSlotType() const { return kSlotTypeTexts[FieldByte(0x05).value_or(0)]; }
std::string_view TSystemSlotInformation::GetSlotDataBusWidth() const {
  return kSlotDataBusWidthTexts[FieldByte(0x06).value_or(0)];
}
std::string_view TSystemSlotInformation::GetCurrentUsage() const {
  return kSlotCurrentUsageTexts[FieldByte(0x07).value_or(0)];
}
std::string_view TSystemSlotInformation::GetSlotLength() const { return kSlotLengthTexts[FieldByte(0x08).value_or(0)]; }

std::optional<bool> TOnBoardSystemInformation::Enabled() const {
  const std::optional<uint8_t> type = DeviceType();
  return type ? std::optional<bool>(GetBit(*type, 7)) : std::nullopt;
}

std::string_view TOnBoardSystemInformation::GetTypeDescription() const {
  return kOnBoardDeviceTypeTexts[static_cast<uint8_t>(GetBitRange(DeviceType().value_or(0), 6, 0))];
}

}  // namespace korvane
