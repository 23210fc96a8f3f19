#include "smbios/records/port_slot_device_records.h"
#include "smbios/smbios_helpers.h"
#include "smbios/tables/port_slot_device_tables.h"

namespace korvane {

std::string_view TPortConnectorInformation::GetConnectorType(uint8_t Connector) const {
  return kConnectorTypeTexts[Connector];
}

std::string_view TPortConnectorInformation::PortTypeStr() const { return kPortTypeTexts[PortType()]; }

std::string_view TSystemSlotInformation::GetSlotType() const { return kSlotTypeTexts[Byte(0x05)]; }
std::string_view TSystemSlotInformation::GetSlotDataBusWidth() const { return kSlotDataBusWidthTexts[Byte(0x06)]; }
std::string_view TSystemSlotInformation::GetCurrentUsage() const { return kSlotCurrentUsageTexts[Byte(0x07)]; }
std::string_view TSystemSlotInformation::GetSlotLength() const { return kSlotLengthTexts[Byte(0x08)]; }

bool TOnBoardSystemInformation::Enabled() const { return GetBit(DeviceType(), 7); }

std::string_view TOnBoardSystemInformation::GetTypeDescription() const {
  return kOnBoardDeviceTypeTexts[static_cast<uint8_t>(GetBitRange(DeviceType(), 6, 0))];
}

}  // namespace korvane
