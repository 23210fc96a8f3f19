#include "smbios/smbios_reader.h"

#include <cstdio>
#include <limits>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "smbios/smbios_dump_file.h"

namespace korvane {
namespace {

constexpr size_t kHeaderSize = 4;
constexpr uint8_t kEndOfTable = static_cast<uint8_t>(TSMBiosTablesTypes::EndofTable);
// Index offsets are 32-bit signed; the walk stops before a structure it could
// not number.
constexpr size_t kLastIndexableOffset = static_cast<size_t>(std::numeric_limits<int32_t>::max());

TSmBiosTableHeader HeaderAt(std::span<const uint8_t> data, size_t p) {
  return {data[p], data[p + 1], static_cast<uint16_t>(data[p + 2] | (data[p + 3] << 8))};
}

// Walks the structures from offset 0: each header is taken with its Length as
// it stands and the walk moves on past the next pair of NUL bytes. `visit`
// gets each header with its offset and returns false to stop. The walk ends
// at the end of the data and, when stop_at_end_of_table, after type 127.
// Every pass advances by at least 2 bytes, so it always ends.
template <typename Visit>
void WalkStructures(std::span<const uint8_t> data, bool stop_at_end_of_table, Visit visit) {
  const size_t n = data.size();
  size_t p = 0;
  while (p <= n && n - p >= kHeaderSize && p <= kLastIndexableOffset) {
    const TSmBiosTableHeader header = HeaderAt(data, p);
    if (!visit(header, p)) return;
    if (stop_at_end_of_table && header.TableType == kEndOfTable) return;
    p += header.Length;
    if (p + 1 > n) return;
    size_t q = p;
    while (q + 1 < n && !(data[q] == 0 && data[q + 1] == 0)) ++q;
    if (q + 1 >= n) return;  // no double NUL inside the data
    p = q + 2;
  }
}

// The system this program was built for, as the remote constructor names it.
#if defined(_WIN32)
constexpr std::string_view kThisSystem = "Windows";
#elif defined(__linux__)
constexpr std::string_view kThisSystem = "Linux";
#else
constexpr std::string_view kThisSystem = "this system";
#endif

uint8_t TypeNumber(TSMBiosTablesTypes type) { return static_cast<uint8_t>(type); }

// One printable ASCII character per byte, "." for the others.
std::string MakeDataString(const std::vector<uint8_t>& data) {
  std::string text(data.size(), '.');
  for (size_t i = 0; i < data.size(); ++i) {
    if (data[i] >= 32 && data[i] <= 126) text[i] = static_cast<char>(data[i]);
  }
  return text;
}

// Handle -> first record with that structure Handle, for the links. A map
// instead of a scan per link keeps large tables (hundreds of processors and
// caches) in microseconds; the first match still wins.
template <typename Record>
std::unordered_map<uint16_t, const Record*> FirstByHandle(const std::vector<Record>& records) {
  std::unordered_map<uint16_t, const Record*> by_handle;
  by_handle.reserve(records.size());
  for (const Record& record : records) by_handle.emplace(record.Handle(), &record);
  return by_handle;
}

template <typename Record>
const Record* Find(const std::unordered_map<uint16_t, const Record*>& by_handle, uint16_t handle) {
  const auto it = by_handle.find(handle);
  return it == by_handle.end() ? nullptr : it->second;
}

}  // namespace

TSmbiosReader::TSmbiosReader(const SmbiosTableSource& source) {
  SmbiosTable table = source.ReadTable();
  FUnavailable = table.unavailable;
  FUnavailableDetail = std::move(table.detail);
  FDataString = MakeDataString(table.raw.SMBIOSTableData);
  Rebuild(std::move(table.raw));
}

TSmbiosReader::TSmbiosReader(const std::string& FileName) { LoadFromFile(FileName); }

TSmbiosReader::TSmbiosReader(const std::string& RemoteMachine, const std::string&, const std::string&) {
  throw std::runtime_error("Cannot read the SMBIOS table of \"" + RemoteMachine +
                           "\": there is no remote SMBIOS source on " + std::string(kThisSystem));
}

TSmbiosReader::TSmbiosReader(TRawSMBIOSData raw) { Rebuild(std::move(raw)); }

void TSmbiosReader::SaveToFile(const std::string& FileName, SmbiosDumpFormat Format) const {
  WriteSmbiosDumpFile(FileName, FRawSMBIOSData, Format);
}

void TSmbiosReader::LoadFromFile(const std::string& FileName) {
  ReplaceData([&] { return ReadSmbiosDumpFile(FileName); });
}

void TSmbiosReader::FindAndLoadFromFile(const std::string& FileName) {
  ReplaceData([&] { return FindSmbiosTableInFile(FileName, FRawSMBIOSData.Used20CallingMethod); });
}

template <typename Load>
void TSmbiosReader::ReplaceData(Load load) {
  TRawSMBIOSData raw;
  try {
    raw = load();
  } catch (...) {
    // A failed load leaves an empty table, never the old records over a
    // half-replaced buffer.
    Rebuild({});
    throw;
  }
  FUnavailable = SmbiosTableUnavailable::kNone;
  FUnavailableDetail.clear();
  Rebuild(std::move(raw));
}

void TSmbiosReader::Rebuild(TRawSMBIOSData raw) {
  FreeRecords();
  FSMBiosTablesList.clear();
  FRawSMBIOSData = std::move(raw);
  FRawSMBIOSData.Length = static_cast<uint32_t>(FRawSMBIOSData.SMBIOSTableData.size());
  BuildSMBiosTablesList();
  BuildRecordLists();
}

void TSmbiosReader::BuildSMBiosTablesList() {
  FSMBiosTablesList.clear();
  WalkStructures(FRawSMBIOSData.SMBIOSTableData, true, [this](const TSmBiosTableHeader& header, size_t p) {
    FSMBiosTablesList.push_back({header, static_cast<int32_t>(p)});
    return true;
  });
}

int32_t TSmbiosReader::SearchSMBiosTable(TSMBiosTablesTypes TableType) const {
  int32_t found = -1;
  WalkStructures(FRawSMBIOSData.SMBIOSTableData, false, [&](const TSmBiosTableHeader& header, size_t p) {
    if (header.TableType != TypeNumber(TableType)) return true;
    found = static_cast<int32_t>(p);
    return false;
  });
  return found;
}

int32_t TSmbiosReader::GetSMBiosTableNextIndex(TSMBiosTablesTypes TableType, int32_t Offset) const {
  for (const TSMBiosTableEntry& entry : FSMBiosTablesList) {
    if (entry.Header.TableType == TypeNumber(TableType) && entry.Index > Offset) return entry.Index;
  }
  return -1;
}

int32_t TSmbiosReader::GetSMBiosTableEntries(TSMBiosTablesTypes TableType) const {
  if (TableType == TSMBiosTablesTypes::EndofTable) return 0;
  int32_t count = 0;
  for (const TSMBiosTableEntry& entry : FSMBiosTablesList) {
    if (entry.Header.TableType == TypeNumber(TableType)) ++count;
  }
  return count;
}

std::string_view TSmbiosReader::GetSMBiosString(int32_t Entry, int32_t Index) const {
  if (Entry < 0) return {};
  return StringFromSet(FRawSMBIOSData.SMBIOSTableData, static_cast<size_t>(Entry), Index);
}

std::string TSmbiosReader::GetSmbiosVersion() const {
  return std::to_string(FRawSMBIOSData.SMBIOSMajorVersion) + "." + std::to_string(FRawSMBIOSData.SMBIOSMinorVersion);
}

TSmbiosStructureRef TSmbiosReader::StructureAt(int32_t offset) const {
  if (offset < 0) return {};
  return TSmbiosStructureRef(FRawSMBIOSData.SMBIOSTableData).subspan(static_cast<size_t>(offset));
}

template <typename Record>
void TSmbiosReader::BuildRecordList(TSMBiosTablesTypes type, std::vector<Record>& records) {
  records.clear();
  records.reserve(static_cast<size_t>(GetSMBiosTableEntries(type)));
  // The index is in table order with rising offsets, so one pass over it
  // visits the structures of the type exactly as repeated
  // GetSMBiosTableNextIndex calls starting from -1 would.
  for (const TSMBiosTableEntry& entry : FSMBiosTablesList) {
    if (entry.Header.TableType != TypeNumber(type)) continue;
    records.emplace_back(StructureAt(entry.Index));
  }
}

void TSmbiosReader::LinkProcessorsToCaches() {
  const auto caches = FirstByHandle(FCacheInfo);
  for (TProcessorInformation& processor : FProcessorInfo) {
    const struct {
      uint16_t handle;
      const TCacheInformation*& link;
    } links[] = {
        {processor.L1CacheHandle(), processor.L1Chache},
        {processor.L2CacheHandle(), processor.L2Chache},
        {processor.L3CacheHandle(), processor.L3Chache},
    };
    for (const auto& [handle, link] : links) {
      if (handle != 0) link = Find(caches, handle);
    }
  }
}

void TSmbiosReader::LinkMemoryDevicesToArrays() {
  const auto arrays = FirstByHandle(FPhysicalMemoryArrayInfo);
  for (TMemoryDeviceInformation& device : FMemoryDeviceInfo) {
    const uint16_t handle = device.PhysicalMemoryArrayHandle();
    if (handle != 0) device.PhysicalMemoryArray = Find(arrays, handle);
  }
}

void TSmbiosReader::BuildRecordLists() {
  using T = TSMBiosTablesTypes;
  FreeRecords();
  FBiosInfo = TBiosInformation(StructureAt(GetSMBiosTableNextIndex(T::BIOSInformation, -1)));
  FSysInfo = TSystemInformation(StructureAt(GetSMBiosTableNextIndex(T::SystemInformation, -1)));
#define KORVANE_SMBIOS_BUILD_LIST(type, Record, List, HasList) BuildRecordList(T::type, F##List);
  KORVANE_SMBIOS_RECORD_LISTS(KORVANE_SMBIOS_BUILD_LIST)
#undef KORVANE_SMBIOS_BUILD_LIST
  // Every list is built by now, so the links find what they point to.
  LinkProcessorsToCaches();
  LinkMemoryDevicesToArrays();
}

void TSmbiosReader::FreeRecords() {
  FBiosInfo = {};
  FSysInfo = {};
#define KORVANE_SMBIOS_FREE_LIST(type, Record, List, HasList) F##List.clear();
  KORVANE_SMBIOS_RECORD_LISTS(KORVANE_SMBIOS_FREE_LIST)
#undef KORVANE_SMBIOS_FREE_LIST
}

}  // namespace korvane
