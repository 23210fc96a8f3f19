#pragma once
// The SMBIOS table format as the reader holds it: the raw data, the structure
// header, index entries and the structure types.

#include <cstdint>
#include <string_view>
#include <vector>

#include "smbios/tables/byte_text_table.h"

namespace korvane {

// The structure types. Storage is one byte, so every value 0..255 can be held;
// the enumeration names the types the report reads. Display texts are in
// SMBiosTableTypeNames.
enum class TSMBiosTablesTypes : uint8_t {
  BIOSInformation = 0,
  SystemInformation = 1,
  BaseBoardInformation = 2,
  EnclosureInformation = 3,
  ProcessorInformation = 4,
  MemoryControllerInformation = 5,
  MemoryModuleInformation = 6,
  CacheInformation = 7,
  PortConnectorInformation = 8,
  SystemSlotsInformation = 9,
  OnBoardDevicesInformation = 10,
  OEMStrings = 11,
  SystemConfigurationOptions = 12,
  BIOSLanguageInformation = 13,
  GroupAssociations = 14,
  SystemEventLog = 15,
  PhysicalMemoryArray = 16,
  MemoryDevice = 17,
  MemoryErrorInformation = 18,
  MemoryArrayMappedAddress = 19,
  MemoryDeviceMappedAddress = 20,
  BuiltinPointingDevice = 21,
  PortableBattery = 22,
  SystemReset = 23,
  HardwareSecurity = 24,
  SystemPowerControls = 25,
  VoltageProbe = 26,
  CoolingDevice = 27,
  TemperatureProbe = 28,
  ElectricalCurrentProbe = 29,
  OutofBandRemoteAccess = 30,
  BootIntegrityServicesEntryPoint = 31,
  SystemBootInformation = 32,
  x64BitMemoryErrorInformation = 33,
  ManagementDevice = 34,
  ManagementDeviceComponent = 35,
  ManagementDeviceThresholdData = 36,
  MemoryChannel = 37,
  IPMIDeviceInformation = 38,
  SystemPowerSupply = 39,
  AdditionalInformation = 40,
  OnboardDevicesExtendedInformation = 41,
  ManagementControllerHostInterface = 42,
  Inactive = 126,
  EndofTable = 127,
};

// Display text of every type number 0..255; "Not Supported" for the unnamed.
extern const ByteTextTable SMBiosTableTypeNames;

// The 4-byte header that begins every structure.
struct TSmBiosTableHeader {
  uint8_t TableType = 0;
  uint8_t Length = 0;  // size of the formatted area, header included
  uint16_t Handle = 0;
};

// One structure of the index: its header and its byte offset in the table.
struct TSMBiosTableEntry {
  TSmBiosTableHeader Header;
  int32_t Index = 0;
};

// The table and the values that came with it. Length always equals
// SMBIOSTableData.size().
struct TRawSMBIOSData {
  uint8_t Used20CallingMethod = 0;
  uint8_t SMBIOSMajorVersion = 0;
  uint8_t SMBIOSMinorVersion = 0;
  uint8_t DmiRevision = 0;
  uint32_t Length = 0;
  std::vector<uint8_t> SMBIOSTableData;
};

}  // namespace korvane
