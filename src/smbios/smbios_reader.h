#pragma once
// TSmbiosReader: holds one SMBIOS structure table, indexes its structures and
// offers them as typed record objects.
//
// The reader owns the table buffer, the index and every record object. Record
// objects point into the buffer and links point to records of the same
// reader: they are valid while the reader lives and has not reloaded. Moving
// a reader keeps them valid (buffers and arrays move without copying).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "smbios/records/bios_system_records.h"
#include "smbios/records/configuration_records.h"
#include "smbios/records/memory_records.h"
#include "smbios/records/pointing_battery_records.h"
#include "smbios/records/port_slot_device_records.h"
#include "smbios/records/probe_cooling_records.h"
#include "smbios/records/processor_cache_records.h"
#include "smbios/smbios_helpers.h"
#include "smbios/smbios_dump_file.h"
#include "smbios/smbios_table_source.h"
#include "smbios/smbios_types.h"

namespace korvane {

class TSmbiosReader {
 public:
  // The live table of this machine, from the platform's source. When the
  // source has none the reader holds an empty table and
  // TableUnavailable() says why.
  explicit TSmbiosReader(const SmbiosTableSource& source);
  // An SMBIOS dump file (LoadFromFile). Throws when it cannot be read.
  explicit TSmbiosReader(const std::string& FileName);
  // The table of another machine: there is no such source on Linux, so this
  // always throws std::runtime_error saying so.
  TSmbiosReader(const std::string& RemoteMachine, const std::string& UserName, const std::string& Password);
  // Table bytes and values already in memory (tests, tools).
  explicit TSmbiosReader(TRawSMBIOSData raw);

  TSmbiosReader(const TSmbiosReader&) = delete;
  TSmbiosReader& operator=(const TSmbiosReader&) = delete;
  TSmbiosReader(TSmbiosReader&&) = default;
  TSmbiosReader& operator=(TSmbiosReader&&) = default;
  ~TSmbiosReader() = default;

  // Dump files. A failed load leaves the reader with an empty table (no
  // structures, version 0.0) and rethrows.
  void SaveToFile(const std::string& FileName, SmbiosDumpFormat Format = SmbiosDumpFormat::kKorvane) const;
  void LoadFromFile(const std::string& FileName);
  // Loads the table of the first valid SMBIOS entry point of the file
  // (FindSmbiosTableInFile).
  void FindAndLoadFromFile(const std::string& FileName);

  // Offset of the first structure of that type found by walking the table;
  // -1 when there is none.
  int32_t SearchSMBiosTable(TSMBiosTablesTypes TableType) const;
  // Index of the first index entry of that type whose Index is greater than
  // Offset; -1 when there is none. Start with -1.
  int32_t GetSMBiosTableNextIndex(TSMBiosTablesTypes TableType, int32_t Offset) const;
  // Number of index entries of that type; type 127 always gives 0.
  int32_t GetSMBiosTableEntries(TSMBiosTablesTypes TableType) const;
  // The Index-th NUL-terminated text from byte offset Entry of the table;
  // empty for Index 0 or less, past the string-set or outside the table.
  std::string_view GetSMBiosString(int32_t Entry, int32_t Index) const;
  // "major.minor", for example "2.7".
  std::string GetSmbiosVersion() const;
  std::string SmbiosVersion() const { return GetSmbiosVersion(); }

  // One character per table byte of a live table: the byte when it is
  // printable ASCII, "." otherwise. Empty for a table read from a file.
  const std::string& DataString() const { return FDataString; }
  const TRawSMBIOSData& RawSMBIOSData() const { return FRawSMBIOSData; }
  const std::vector<TSMBiosTableEntry>& SMBiosTablesList() const { return FSMBiosTablesList; }

  // Why the live table is empty (kNone when a table was read), and the
  // system's detail for it.
  SmbiosTableUnavailable TableUnavailable() const { return FUnavailable; }
  const std::string& TableUnavailableDetail() const { return FUnavailableDetail; }

  // Always present; without a structure when the table has none of type 0/1.
  const TBiosInformation& BiosInfo() const { return FBiosInfo; }
  const TSystemInformation& SysInfo() const { return FSysInfo; }

  const std::vector<TBaseBoardInformation>& BaseBoardInfo() const { return FBaseBoardInfo; }
  const std::vector<TEnclosureInformation>& EnclosureInfo() const { return FEnclosureInfo; }
  const std::vector<TProcessorInformation>& ProcessorInfo() const { return FProcessorInfo; }
  const std::vector<TMemoryControllerInformation>& MemoryControllerInfo() const { return FMemoryControllerInfo; }
  const std::vector<TMemoryModuleInformation>& MemoryModuleInfo() const { return FMemoryModuleInfo; }
  const std::vector<TCacheInformation>& CacheInfo() const { return FCacheInfo; }
  const std::vector<TPortConnectorInformation>& PortConnectorInfo() const { return FPortConnectorInfo; }
  const std::vector<TSystemSlotInformation>& SystemSlotInfo() const { return FSystemSlotInfo; }
  const std::vector<TOnBoardSystemInformation>& OnBoardSystemInfo() const { return FOnBoardSystemInfo; }
  const std::vector<TOEMStringsInformation>& OEMStringsInfo() const { return FOEMStringsInfo; }
  const std::vector<TSystemConfInformation>& SystemConfInfo() const { return FSystemConfInfo; }
  const std::vector<TBIOSLanguageInformation>& BIOSLanguageInfo() const { return FBIOSLanguageInfo; }
  const std::vector<TGroupAssociationsInformation>& GroupAssociationsInformation() const {
    return FGroupAssociationsInformation;
  }
  const std::vector<TPhysicalMemoryArrayInformation>& PhysicalMemoryArrayInfo() const {
    return FPhysicalMemoryArrayInfo;
  }
  const std::vector<TMemoryDeviceInformation>& MemoryDeviceInfo() const { return FMemoryDeviceInfo; }
  const std::vector<TMemoryArrayMappedAddressInformation>& MemoryArrayMappedAddressInformation() const {
    return FMemoryArrayMappedAddressInformation;
  }
  const std::vector<TMemoryDeviceMappedAddressInformation>& MemoryDeviceMappedAddressInformation() const {
    return FMemoryDeviceMappedAddressInformation;
  }
  const std::vector<TBuiltInPointingDeviceInformation>& BuiltInPointingDeviceInformation() const {
    return FBuiltInPointingDeviceInformation;
  }
  const std::vector<TBatteryInformation>& BatteryInformation() const { return FBatteryInformation; }
  const std::vector<TVoltageProbeInformation>& VoltageProbeInformation() const { return FVoltageProbeInformation; }
  const std::vector<TCoolingDeviceInformation>& CoolingDeviceInformation() const { return FCoolingDeviceInformation; }
  const std::vector<TTemperatureProbeInformation>& TemperatureProbeInformation() const {
    return FTemperatureProbeInformation;
  }
  const std::vector<TElectricalCurrentProbeInformation>& ElectricalCurrentProbeInformation() const {
    return FElectricalCurrentProbeInformation;
  }

  bool HasBaseBoardInfo() const { return !FBaseBoardInfo.empty(); }
  bool HasEnclosureInfo() const { return !FEnclosureInfo.empty(); }
  bool HasProcessorInfo() const { return !FProcessorInfo.empty(); }
  bool HasMemoryControllerInfo() const { return !FMemoryControllerInfo.empty(); }
  bool HasMemoryModuleInfo() const { return !FMemoryModuleInfo.empty(); }
  bool HasCacheInfo() const { return !FCacheInfo.empty(); }
  bool HasPortConnectorInfo() const { return !FPortConnectorInfo.empty(); }
  bool HasSystemSlotInfo() const { return !FSystemSlotInfo.empty(); }
  bool HasOnBoardSystemInfo() const { return !FOnBoardSystemInfo.empty(); }
  bool HasOEMStringsInfo() const { return !FOEMStringsInfo.empty(); }
  bool HasSystemConfInfo() const { return !FSystemConfInfo.empty(); }
  bool HasBIOSLanguageInfo() const { return !FBIOSLanguageInfo.empty(); }
  bool HasGroupAssociationsInfo() const { return !FGroupAssociationsInformation.empty(); }
  bool HasPhysicalMemoryArrayInfo() const { return !FPhysicalMemoryArrayInfo.empty(); }
  bool HasMemoryDeviceInfo() const { return !FMemoryDeviceInfo.empty(); }
  bool HasMemoryArrayMappedAddressInfo() const { return !FMemoryArrayMappedAddressInformation.empty(); }
  bool HasMemoryDeviceMappedAddressInfo() const { return !FMemoryDeviceMappedAddressInformation.empty(); }
  bool HasBuiltInPointingDeviceInfo() const { return !FBuiltInPointingDeviceInformation.empty(); }
  bool HasBatteryInfo() const { return !FBatteryInformation.empty(); }
  bool HasVoltageProbeInfo() const { return !FVoltageProbeInformation.empty(); }
  bool HasCoolingDeviceInfo() const { return !FCoolingDeviceInformation.empty(); }
  bool HasTemperatureProbeInfo() const { return !FTemperatureProbeInformation.empty(); }
  bool HasElectricalCurrentProbeInfo() const { return !FElectricalCurrentProbeInformation.empty(); }

 private:
  // Replaces the data by what load() returns; an empty table when it throws.
  template <typename Load>
  void ReplaceData(Load load);
  // Takes new raw data and rebuilds the index and the record lists.
  void Rebuild(TRawSMBIOSData raw);
  void BuildSMBiosTablesList();
  void BuildRecordLists();
  void FreeRecords();
  // The links, set right after their record list is built (the caches and
  // arrays they point to are built before).
  void LinkProcessorsToCaches();
  void LinkMemoryDevicesToArrays();
  // The structure at a table offset, to the end of the buffer.
  TSmbiosStructureRef StructureAt(int32_t offset) const;
  template <typename Record>
  void BuildRecordList(TSMBiosTablesTypes type, std::vector<Record>& records);

  TRawSMBIOSData FRawSMBIOSData;
  std::string FDataString;
  SmbiosTableUnavailable FUnavailable = SmbiosTableUnavailable::kNone;
  std::string FUnavailableDetail;
  TBiosInformation FBiosInfo;
  TSystemInformation FSysInfo;
  std::vector<TBaseBoardInformation> FBaseBoardInfo;
  std::vector<TEnclosureInformation> FEnclosureInfo;
  std::vector<TProcessorInformation> FProcessorInfo;
  std::vector<TMemoryControllerInformation> FMemoryControllerInfo;
  std::vector<TMemoryModuleInformation> FMemoryModuleInfo;
  std::vector<TCacheInformation> FCacheInfo;
  std::vector<TPortConnectorInformation> FPortConnectorInfo;
  std::vector<TSystemSlotInformation> FSystemSlotInfo;
  std::vector<TOnBoardSystemInformation> FOnBoardSystemInfo;
  std::vector<TOEMStringsInformation> FOEMStringsInfo;
  std::vector<TSystemConfInformation> FSystemConfInfo;
  std::vector<TBIOSLanguageInformation> FBIOSLanguageInfo;
  std::vector<TGroupAssociationsInformation> FGroupAssociationsInformation;
  std::vector<TPhysicalMemoryArrayInformation> FPhysicalMemoryArrayInfo;
  std::vector<TMemoryDeviceInformation> FMemoryDeviceInfo;
  std::vector<TMemoryArrayMappedAddressInformation> FMemoryArrayMappedAddressInformation;
  std::vector<TMemoryDeviceMappedAddressInformation> FMemoryDeviceMappedAddressInformation;
  std::vector<TBuiltInPointingDeviceInformation> FBuiltInPointingDeviceInformation;
  std::vector<TBatteryInformation> FBatteryInformation;
  std::vector<TVoltageProbeInformation> FVoltageProbeInformation;
  std::vector<TCoolingDeviceInformation> FCoolingDeviceInformation;
  std::vector<TTemperatureProbeInformation> FTemperatureProbeInformation;
  std::vector<TElectricalCurrentProbeInformation> FElectricalCurrentProbeInformation;
  std::vector<TSMBiosTableEntry> FSMBiosTablesList;
};

}  // namespace korvane
