#pragma once
// Record classes of structure types 12, 13 and 14. No report section prints
// them. Texts are 8-bit text pointing into the reader's buffer.

#include <cstdint>
#include <string_view>

#include "smbios/records/smbios_record.h"

namespace korvane {

// Type 12, System Configuration Options.
class TSystemConfInformation : public TSmbiosRecord {
 public:
  using TSmbiosRecord::TSmbiosRecord;
  TSmbiosStructureRef RAWSystemConfInformation() const { return Raw(); }

  // String number `index` of the structure (empty for 0 or past the set).
  std::string_view GetConfString(int index) const;
};

// Type 13, BIOS Language Information.
class TBIOSLanguageInformation : public TSmbiosRecord {
 public:
  using TSmbiosRecord::TSmbiosRecord;
  TSmbiosStructureRef RAWBIOSLanguageInformation() const { return Raw(); }

  // String number `index` of the structure.
  std::string_view GetLanguageString(int index) const;
  // The string whose number is the Current Language byte at 15h; empty when
  // the structure ends before it.
  std::string_view GetCurrentLanguageStr() const;
};

// Type 14, Group Associations.
class TGroupAssociationsInformation : public TSmbiosRecord {
 public:
  using TSmbiosRecord::TSmbiosRecord;
  TSmbiosStructureRef RAWGroupAssociationsInformation() const { return Raw(); }

  // The string named by the Group Name field at 04h.
  std::string_view GetGroupName() const;
};

}  // namespace korvane
