#pragma once
// Record classes of structure types 12, 13 and 14.

#include "smbios/records/smbios_record.h"

namespace korvane {

// Type 12, System Configuration Options.
class TSystemConfInformation : public TSmbiosRecord {
 public:
  using TSmbiosRecord::TSmbiosRecord;
  TSmbiosStructureRef RAWSystemConfInformation() const { return Raw(); }
};

// Type 13, BIOS Language Information.
class TBIOSLanguageInformation : public TSmbiosRecord {
 public:
  using TSmbiosRecord::TSmbiosRecord;
  TSmbiosStructureRef RAWBIOSLanguageInformation() const { return Raw(); }
};

// Type 14, Group Associations.
class TGroupAssociationsInformation : public TSmbiosRecord {
 public:
  using TSmbiosRecord::TSmbiosRecord;
  TSmbiosStructureRef RAWGroupAssociationsInformation() const { return Raw(); }
};

}  // namespace korvane
