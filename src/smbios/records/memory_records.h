#pragma once
// Record classes of structure types 5, 6, 16, 17, 19 and 20.

#include "smbios/records/smbios_record.h"

namespace korvane {

// Type 5, Memory Controller Information.
class TMemoryControllerInformation : public TSmbiosRecord {
 public:
  using TSmbiosRecord::TSmbiosRecord;
  TSmbiosStructureRef RAWMemoryControllerInformation() const { return Raw(); }
};

// Type 6, Memory Module Information.
class TMemoryModuleInformation : public TSmbiosRecord {
 public:
  using TSmbiosRecord::TSmbiosRecord;
  TSmbiosStructureRef RAWMemoryModuleInformation() const { return Raw(); }
};

// Type 16, Physical Memory Array.
class TPhysicalMemoryArrayInformation : public TSmbiosRecord {
 public:
  using TSmbiosRecord::TSmbiosRecord;
  TSmbiosStructureRef RAWPhysicalMemoryArrayInformation() const { return Raw(); }
};

// Type 17, Memory Device.
class TMemoryDeviceInformation : public TSmbiosRecord {
 public:
  using TSmbiosRecord::TSmbiosRecord;
  TSmbiosStructureRef RAWMemoryDeviceInfo() const { return Raw(); }

  // The array named by the Memory Array Handle word (offset 04h); null when
  // the handle is 0 or matches no array of the same reader.
  const TPhysicalMemoryArrayInformation* PhysicalMemoryArray = nullptr;
};

// Type 19, Memory Array Mapped Address.
class TMemoryArrayMappedAddressInformation : public TSmbiosRecord {
 public:
  using TSmbiosRecord::TSmbiosRecord;
  TSmbiosStructureRef RAWMemoryArrayMappedAddressInfo() const { return Raw(); }
};

// Type 20, Memory Device Mapped Address.
class TMemoryDeviceMappedAddressInformation : public TSmbiosRecord {
 public:
  using TSmbiosRecord::TSmbiosRecord;
  TSmbiosStructureRef RAWMemoryDeviceMappedAddressInfo() const { return Raw(); }
};

}  // namespace korvane
