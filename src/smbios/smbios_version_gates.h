#pragma once
// The fields the report shows only from the SMBIOS version that defined them
// on, in one place. A field must also lie inside its structure's formatted
// area (see TSmbiosRecord): the version decides whether a line is written at
// all, the structure's Length whether the field holds a value.

#include <cstdint>
#include <string_view>

namespace korvane {

enum class TSmbiosVersionGate : uint8_t {
  SystemSKUAndFamily,        // type 1: SKU Number and Family (2.4)
  ProcessorPartStrings,      // type 4: Serial Number, Asset Tag, Part Number (2.3)
  ProcessorThreads,          // type 4: Thread Count and Processor Characteristics (2.5)
  SlotSegmentAndBus,         // type 9: Segment Group Number and Bus Number (2.6)
  MappedExtendedAddresses,   // type 20: Extended Starting and Ending Address (2.7)
  CoolingDeviceDescription,  // type 27: Description (2.7)
};

// True when the table's version text (TSmbiosReader::SmbiosVersion, "2.7")
// opens the gate. The version is compared with the gate's version as text,
// character by character from the left, as the design has it: "2.10" counts
// as older than "2.7".
bool SmbiosVersionOpens(std::string_view version, TSmbiosVersionGate gate);

}  // namespace korvane
