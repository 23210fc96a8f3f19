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

// The structure types the reader keeps a list of, one line each: the type,
// the record class, the list's name (the member is F<name>) and its presence
// query. The lists are built in this order; a new type is one line here.
#define KORVANE_SMBIOS_RECORD_LISTS(X)                                                                         \
  X(OEMStrings, TOEMStringsInformation, OEMStringsInfo, HasOEMStringsInfo)                                     \
  X(BaseBoardInformation, TBaseBoardInformation, BaseBoardInfo, HasBaseBoardInfo)                              \
  X(EnclosureInformation, TEnclosureInformation, EnclosureInfo, HasEnclosureInfo)                              \
  X(CacheInformation, TCacheInformation, CacheInfo, HasCacheInfo)                                              \
  X(ProcessorInformation, TProcessorInformation, ProcessorInfo, HasProcessorInfo)                              \
  X(PortConnectorInformation, TPortConnectorInformation, PortConnectorInfo, HasPortConnectorInfo)              \
  X(SystemSlotsInformation, TSystemSlotInformation, SystemSlotInfo, HasSystemSlotInfo)                         \
  X(BIOSLanguageInformation, TBIOSLanguageInformation, BIOSLanguageInfo, HasBIOSLanguageInfo)                  \
  X(SystemConfigurationOptions, TSystemConfInformation, SystemConfInfo, HasSystemConfInfo)                     \
  X(PhysicalMemoryArray, TPhysicalMemoryArrayInformation, PhysicalMemoryArrayInfo, HasPhysicalMemoryArrayInfo) \
  X(MemoryDevice, TMemoryDeviceInformation, MemoryDeviceInfo, HasMemoryDeviceInfo)                             \
  X(MemoryModuleInformation, TMemoryModuleInformation, MemoryModuleInfo, HasMemoryModuleInfo)                  \
  X(GroupAssociations, TGroupAssociationsInformation, GroupAssociationsInformation, HasGroupAssociationsInfo)  \
  X(PortableBattery, TBatteryInformation, BatteryInformation, HasBatteryInfo)                                  \
  X(MemoryArrayMappedAddress, TMemoryArrayMappedAddressInformation, MemoryArrayMappedAddressInformation,       \
    HasMemoryArrayMappedAddressInfo)                                                                           \
  X(MemoryDeviceMappedAddress, TMemoryDeviceMappedAddressInformation, MemoryDeviceMappedAddressInformation,    \
    HasMemoryDeviceMappedAddressInfo)                                                                          \
  X(BuiltinPointingDevice, TBuiltInPointingDeviceInformation, BuiltInPointingDeviceInformation,                \
    HasBuiltInPointingDeviceInfo)                                                                              \
  X(VoltageProbe, TVoltageProbeInformation, VoltageProbeInformation, HasVoltageProbeInfo)                      \
  X(CoolingDevice, TCoolingDeviceInformation, CoolingDeviceInformation, HasCoolingDeviceInfo)                  \
  X(TemperatureProbe, TTemperatureProbeInformation, TemperatureProbeInformation, HasTemperatureProbeInfo)      \
  X(ElectricalCurrentProbe, TElectricalCurrentProbeInformation, ElectricalCurrentProbeInformation,             \
    HasElectricalCurrentProbeInfo)                                                                             \
  X(OnBoardDevicesInformation, TOnBoardSystemInformation, OnBoardSystemInfo, HasOnBoardSystemInfo)             \
  X(MemoryControllerInformation, TMemoryControllerInformation, MemoryControllerInfo, HasMemoryControllerInfo)

class TSmbiosReader {
 public:
  // The live table of this machine, from the platform's source. When the
  // source has none the reader holds an empty table and
  // TableUnavailable() says why.
  explicit TSmbiosReader(const SmbiosTableSource& source);
  // An SMBIOS dump file (LoadFromFile). Throws when it cannot be read.
  explicit TSmbiosReader(const std::string& FileName);
  // The table of another machine: this program has no such source, so this
  // always throws std::runtime_error naming the machine and this system.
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

  // The record lists, one per handled structure type (see
  // KORVANE_SMBIOS_RECORD_LISTS): the list and whether it holds a record.
#define KORVANE_SMBIOS_LIST_ACCESSORS(type, Record, List, HasList) \
  const std::vector<Record>& List() const { return F##List; }      \
  bool HasList() const { return !F##List.empty(); }
  KORVANE_SMBIOS_RECORD_LISTS(KORVANE_SMBIOS_LIST_ACCESSORS)
#undef KORVANE_SMBIOS_LIST_ACCESSORS

 private:
  // Replaces the data by what load() returns; an empty table when it throws.
  template <typename Load>
  void ReplaceData(Load load);
  // Takes new raw data and rebuilds the index and the record lists.
  void Rebuild(TRawSMBIOSData raw);
  void BuildSMBiosTablesList();
  void BuildRecordLists();
  void FreeRecords();
  // The links, set once every list is built, through the records' own
  // handle accessors.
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
#define KORVANE_SMBIOS_LIST_MEMBER(type, Record, List, HasList) std::vector<Record> F##List;
  KORVANE_SMBIOS_RECORD_LISTS(KORVANE_SMBIOS_LIST_MEMBER)
#undef KORVANE_SMBIOS_LIST_MEMBER
  std::vector<TSMBiosTableEntry> FSMBiosTablesList;
};

}  // namespace korvane
