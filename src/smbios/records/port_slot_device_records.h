#pragma once
// Record classes of structure types 8, 9 and 10.

#include "smbios/records/smbios_record.h"

namespace korvane {

// Type 8, Port Connector Information.
class TPortConnectorInformation : public TSmbiosRecord {
 public:
  using TSmbiosRecord::TSmbiosRecord;
  TSmbiosStructureRef RAWPortConnectorInformation() const { return Raw(); }
};

// Type 9, System Slots.
class TSystemSlotInformation : public TSmbiosRecord {
 public:
  using TSmbiosRecord::TSmbiosRecord;
  TSmbiosStructureRef RAWSystemSlotInformation() const { return Raw(); }
};

// Type 10, On Board Devices Information.
class TOnBoardSystemInformation : public TSmbiosRecord {
 public:
  using TSmbiosRecord::TSmbiosRecord;
  TSmbiosStructureRef RAWOnBoardSystemInfo() const { return Raw(); }
};

}  // namespace korvane
