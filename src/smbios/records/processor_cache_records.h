#pragma once
// Record classes of structure types 4 and 7.

#include "smbios/records/smbios_record.h"

namespace korvane {

// Type 7, Cache Information.
class TCacheInformation : public TSmbiosRecord {
 public:
  using TSmbiosRecord::TSmbiosRecord;
  TSmbiosStructureRef RAWCacheInformation() const { return Raw(); }
};

// Type 4, Processor Information.
class TProcessorInformation : public TSmbiosRecord {
 public:
  using TSmbiosRecord::TSmbiosRecord;
  TSmbiosStructureRef RAWProcessorInformation() const { return Raw(); }

  // The caches named by the L1/L2/L3 Cache Handle words (offsets 1Ah, 1Ch,
  // 1Eh); null when the handle is 0 or matches no cache of the same reader.
  const TCacheInformation* L1Chache = nullptr;
  const TCacheInformation* L2Chache = nullptr;
  const TCacheInformation* L3Chache = nullptr;
};

}  // namespace korvane
