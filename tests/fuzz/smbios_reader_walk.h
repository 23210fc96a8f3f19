#pragma once
// Touches everything a built reader offers: the index, every record list,
// every field byte, string and link. Returns a sum of what it read so that
// nothing is optimised away. Shared by the fuzz target and the benchmark.

#include <cstdint>
#include <string_view>

#include "smbios/smbios_reader.h"

namespace korvane::testing {

inline uint64_t SumText(std::string_view text) {
  uint64_t sum = text.size();
  for (char c : text) sum += static_cast<uint8_t>(c);
  return sum;
}

// Every field of the formatted area and a little past it (absent there),
// and the strings up to the first empty one.
inline uint64_t WalkRecord(const TSmbiosRecord& record) {
  uint64_t sum = record.Type() + record.Handle() + record.FormattedLength();
  const size_t past = static_cast<size_t>(record.FormattedLength()) + 8;
  for (size_t offset = 0; offset < past; ++offset) sum += record.FieldByte(offset).value_or(0);
  // The wider reads where they cross the end of the formatted area (and, for
  // the last structure, the end of the buffer).
  for (size_t offset = past - 8; offset < past; ++offset) {
    sum += record.FieldWord(offset).value_or(0) + record.FieldDWord(offset).value_or(0) +
           record.FieldQWord(offset).value_or(0) + record.InFormattedArea(offset, 4);
  }
  for (int number = 1; number <= 256; ++number) {
    const std::string_view text = record.String(number);
    if (text.empty()) break;
    sum += SumText(text);
  }
  return sum + SumText(record.FieldString(4));
}

template <typename Records>
uint64_t WalkRecords(const Records& records) {
  uint64_t sum = records.size();
  for (const auto& record : records) sum += WalkRecord(record);
  return sum;
}

inline uint64_t WalkReader(const TSmbiosReader& reader) {
  uint64_t sum = WalkRecord(reader.BiosInfo()) + WalkRecord(reader.SysInfo());
  sum += WalkRecords(reader.BaseBoardInfo()) + WalkRecords(reader.EnclosureInfo()) +
         WalkRecords(reader.ProcessorInfo()) + WalkRecords(reader.MemoryControllerInfo()) +
         WalkRecords(reader.MemoryModuleInfo()) + WalkRecords(reader.CacheInfo()) +
         WalkRecords(reader.PortConnectorInfo()) + WalkRecords(reader.SystemSlotInfo()) +
         WalkRecords(reader.OnBoardSystemInfo()) + WalkRecords(reader.OEMStringsInfo()) +
         WalkRecords(reader.SystemConfInfo()) + WalkRecords(reader.BIOSLanguageInfo()) +
         WalkRecords(reader.GroupAssociationsInformation()) + WalkRecords(reader.PhysicalMemoryArrayInfo()) +
         WalkRecords(reader.MemoryDeviceInfo()) + WalkRecords(reader.MemoryArrayMappedAddressInformation()) +
         WalkRecords(reader.MemoryDeviceMappedAddressInformation()) +
         WalkRecords(reader.BuiltInPointingDeviceInformation()) + WalkRecords(reader.BatteryInformation()) +
         WalkRecords(reader.VoltageProbeInformation()) + WalkRecords(reader.CoolingDeviceInformation()) +
         WalkRecords(reader.TemperatureProbeInformation()) + WalkRecords(reader.ElectricalCurrentProbeInformation());
  for (const TProcessorInformation& processor : reader.ProcessorInfo()) {
    for (const TCacheInformation* cache : {processor.L1Chache, processor.L2Chache, processor.L3Chache}) {
      if (cache != nullptr) sum += WalkRecord(*cache);
    }
  }
  for (const TMemoryDeviceInformation& device : reader.MemoryDeviceInfo()) {
    if (device.PhysicalMemoryArray != nullptr) sum += WalkRecord(*device.PhysicalMemoryArray);
  }
  for (const TSMBiosTableEntry& entry : reader.SMBiosTablesList()) {
    sum += SumText(reader.GetSMBiosString(entry.Index + entry.Header.Length, 1));
  }
  return sum;
}

}  // namespace korvane::testing
