#pragma once
// Record classes of structure types 0, 1, 2, 3 and 11.

#include "smbios/records/smbios_record.h"

namespace korvane {

// Type 0, BIOS Information.
class TBiosInformation : public TSmbiosRecord {
 public:
  using TSmbiosRecord::TSmbiosRecord;
  TSmbiosStructureRef RAWBiosInformation() const { return Raw(); }
};

// Type 1, System Information.
class TSystemInformation : public TSmbiosRecord {
 public:
  using TSmbiosRecord::TSmbiosRecord;
  TSmbiosStructureRef RAWSystemInformation() const { return Raw(); }
};

// Type 2, Base Board Information.
class TBaseBoardInformation : public TSmbiosRecord {
 public:
  using TSmbiosRecord::TSmbiosRecord;
  TSmbiosStructureRef RAWBaseBoardInformation() const { return Raw(); }
};

// Type 3, System Enclosure or Chassis.
class TEnclosureInformation : public TSmbiosRecord {
 public:
  using TSmbiosRecord::TSmbiosRecord;
  TSmbiosStructureRef RAWEnclosureInformation() const { return Raw(); }
};

// Type 11, OEM Strings.
class TOEMStringsInformation : public TSmbiosRecord {
 public:
  using TSmbiosRecord::TSmbiosRecord;
  TSmbiosStructureRef RAWOEMStringsInformation() const { return Raw(); }
};

}  // namespace korvane
