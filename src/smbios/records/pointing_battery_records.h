#pragma once
// Record classes of structure types 21 and 22.

#include "smbios/records/smbios_record.h"

namespace korvane {

// Type 21, Built-in Pointing Device.
class TBuiltInPointingDeviceInformation : public TSmbiosRecord {
 public:
  using TSmbiosRecord::TSmbiosRecord;
  TSmbiosStructureRef RAWBuiltInPointingDeviceInfo() const { return Raw(); }
};

// Type 22, Portable Battery.
class TBatteryInformation : public TSmbiosRecord {
 public:
  using TSmbiosRecord::TSmbiosRecord;
  TSmbiosStructureRef RAWBatteryInfo() const { return Raw(); }
};

}  // namespace korvane
