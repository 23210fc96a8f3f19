// One rule for every field of every record: a field that lies past the
// structure's Length is absent, whatever the table's version says. Each row
// reads one field twice: from a structure just long enough to hold it, and
// from one a byte shorter, whose string-set then starts where the field's
// last byte would be. The string-set's first string is made of 01h bytes, so
// a field read from it instead would name string 1 or give a number other
// than the absent one.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "report/hardware/field_area.h"
#include "smbios/records/bios_system_records.h"
#include "smbios/records/configuration_records.h"
#include "smbios/records/memory_records.h"
#include "smbios/records/pointing_battery_records.h"
#include "smbios/records/port_slot_device_records.h"
#include "smbios/records/probe_cooling_records.h"
#include "smbios/records/processor_cache_records.h"

namespace korvane {
namespace {

using testing::Area;

// Text() gives this word for an empty optional. No number printed by std::to_string can equal it,
// so rows that expect it tell a missing field from one that is present and holds 0.
constexpr std::string_view kAbsent = "absent";

// The three overloads bring each accessor's result to std::string, so all rows can share one
// function type and be compared as text. This one takes optionals only. Strings and string views
// go to the second overload, and plain integers convert to uint64_t for the third.
template <typename T>
std::string Text(const std::optional<T>& value) {
  // A uint8_t is promoted to int here, so a byte of 01h prints as "1" and not as a control
  // character.
  return value ? std::to_string(*value) : std::string(kAbsent);
}
// The copy matters: the record made in KORVANE_READ is a temporary, so the text must own its
// characters by the time the lambda returns.
std::string Text(std::string_view text) { return std::string(text); }
// Accessors that return a plain integer have no empty state, so their rows name the number that
// stands for absence, such as "255" or "32768". Narrower unsigned types widen to 64 bits without
// loss, but a negative result would wrap to a huge number.
std::string Text(uint64_t number) { return std::to_string(number); }

// One field and the accessor that reads it. Offset plus width is the smallest structure length
// that holds the whole field, so both must match the field exactly. Slot ID at 09h with width 2
// needs a length of 0Bh.
struct FieldRow {
  const char* name;
  uint8_t type;
  // Counted from the start of the structure, its four header bytes included.
  size_t offset;
  size_t width;
  // A KORVANE_READ lambda captures nothing, so it converts to this plain function pointer. It
  // builds a new record on each call, so nothing is carried over from the long structure to the
  // short one.
  std::string (*read)(TSmbiosStructureRef structure);
  // What the accessor gives for the structure that is too short.
  std::string_view absent;
};

// The record class of `Record` reading `structure`.
#define KORVANE_READ(Record, expression) \
  [](TSmbiosStructureRef structure) { return Text(Record(structure).expression); }

// A row works only if the field, filled with 01h bytes, decodes to something other than its absent
// text; otherwise the first check of the test fails. Port Type shows this: its absent text "None"
// is what code 00h gives, so the 01h in the long structure has to read differently.
const FieldRow kRows[] = {
    // Type 0: strings are empty, numbers "not given" (FFh for the releases).
    {"BIOS Vendor", 0, 0x04, 1, KORVANE_READ(TBiosInformation, VendorStr()), ""},
    {"BIOS Starting Address Segment", 0, 0x06, 2, KORVANE_READ(TBiosInformation, StartingAddressSegment()), "0"},
    {"BIOS Major Release", 0, 0x14, 1, KORVANE_READ(TBiosInformation, SystemBiosMajorRelease()), "255"},
    {"BIOS Embedded Controller Minor Release", 0, 0x17, 1,
     KORVANE_READ(TBiosInformation, EmbeddedControllerMinorRelease()), "255"},
    // Type 1.
    {"System Serial Number", 1, 0x07, 1, KORVANE_READ(TSystemInformation, SerialNumberStr()), ""},
    {"System SKU Number", 1, 0x19, 1, KORVANE_READ(TSystemInformation, SKUNumberStr()), ""},
    {"System Family", 1, 0x1A, 1, KORVANE_READ(TSystemInformation, FamilyStr()), ""},
    // Type 2.
    {"Board Feature Flags", 2, 0x09, 1, KORVANE_READ(TBaseBoardInformation, FeatureFlags()), "0"},
    {"Board Location in Chassis", 2, 0x0A, 1, KORVANE_READ(TBaseBoardInformation, LocationinChassisStr()), ""},
    {"Board Chassis Handle", 2, 0x0B, 2, KORVANE_READ(TBaseBoardInformation, ChassisHandle()), "0"},
    {"Board Contained Objects", 2, 0x0E, 1, KORVANE_READ(TBaseBoardInformation, NumberOfContainedObjectHandles()), "0"},
    // Type 3.
    {"Enclosure Asset Tag", 3, 0x08, 1, KORVANE_READ(TEnclosureInformation, AssetTagNumberStr()), ""},
    {"Enclosure Power Supply State", 3, 0x0A, 1, KORVANE_READ(TEnclosureInformation, PowerSupplyStateStr()), "Unknown"},
    // Type 4.
    {"Processor Current Speed", 4, 0x16, 2, KORVANE_READ(TProcessorInformation, CurrentSpeed()), "0"},
    {"Processor L3 Cache Handle", 4, 0x1E, 2, KORVANE_READ(TProcessorInformation, L3CacheHandle()), "0"},
    {"Processor Part Number", 4, 0x22, 1, KORVANE_READ(TProcessorInformation, PartNumberStr()), ""},
    {"Processor Characteristics", 4, 0x26, 2, KORVANE_READ(TProcessorInformation, ProcessorCharacteristics()), "0"},
    // Type 5.
    {"Memory Controller Current Interleave", 5, 0x07, 1,
     KORVANE_READ(TMemoryControllerInformation, GetCurrentInterleaveDescr()), "Unknown"},
    // Type 6.
    {"Memory Module Socket", 6, 0x04, 1, KORVANE_READ(TMemoryModuleInformation, GetSocketDesignationDescr()), ""},
    // Type 7.
    {"Cache Configuration", 7, 0x05, 2, KORVANE_READ(TCacheInformation, CacheConfiguration()), "0"},
    {"Cache Associativity", 7, 0x12, 1, KORVANE_READ(TCacheInformation, AssociativityStr()), "Unknown"},
    // Type 8.
    {"Port Internal Designator", 8, 0x04, 1, KORVANE_READ(TPortConnectorInformation, InternalReferenceDesignatorStr()),
     ""},
    {"Port External Connector Type", 8, 0x07, 1, KORVANE_READ(TPortConnectorInformation, ExternalConnectorType()), "0"},
    {"Port Type", 8, 0x08, 1, KORVANE_READ(TPortConnectorInformation, PortTypeStr()), "None"},
    // Type 9.
    {"Slot Designation", 9, 0x04, 1, KORVANE_READ(TSystemSlotInformation, SlotDesignationStr()), ""},
    {"Slot Length", 9, 0x08, 1, KORVANE_READ(TSystemSlotInformation, GetSlotLength()), "Unknown"},
    {"Slot ID", 9, 0x09, 2, KORVANE_READ(TSystemSlotInformation, SlotID()), kAbsent},
    {"Slot Characteristics 1", 9, 0x0B, 1, KORVANE_READ(TSystemSlotInformation, SlotCharacteristics1()), kAbsent},
    {"Slot Characteristics 2", 9, 0x0C, 1, KORVANE_READ(TSystemSlotInformation, SlotCharacteristics2()), kAbsent},
    {"Slot Segment Group", 9, 0x0D, 2, KORVANE_READ(TSystemSlotInformation, SegmentGroupNumber()), kAbsent},
    {"Slot Bus Number", 9, 0x0F, 1, KORVANE_READ(TSystemSlotInformation, BusNumber()), kAbsent},
    // Type 10.
    {"On-board Device Type", 10, 0x04, 1, KORVANE_READ(TOnBoardSystemInformation, DeviceType()), kAbsent},
    {"On-board Description", 10, 0x05, 1, KORVANE_READ(TOnBoardSystemInformation, GetDescription()), ""},
    // Type 11.
    {"OEM String Count", 11, 0x04, 1, KORVANE_READ(TOEMStringsInformation, Count()), "0"},
    // Type 13.
    {"Current Language", 13, 0x15, 1, KORVANE_READ(TBIOSLanguageInformation, GetCurrentLanguageStr()), ""},
    // Type 14.
    {"Group Name", 14, 0x04, 1, KORVANE_READ(TGroupAssociationsInformation, GetGroupName()), ""},
    // Type 16.
    {"Array Error Correction", 16, 0x06, 1, KORVANE_READ(TPhysicalMemoryArrayInformation, GetErrorCorrectionStr()),
     "Unknown"},
    {"Array Maximum Capacity", 16, 0x07, 4, KORVANE_READ(TPhysicalMemoryArrayInformation, MaximumCapacity()), kAbsent},
    {"Array Memory Devices", 16, 0x0D, 2, KORVANE_READ(TPhysicalMemoryArrayInformation, NumberOfMemoryDevices()),
     kAbsent},
    {"Array Extended Maximum Capacity", 16, 0x0F, 8,
     KORVANE_READ(TPhysicalMemoryArrayInformation, ExtendedMaximumCapacity()), kAbsent},
    // Type 17.
    {"Device Array Handle", 17, 0x04, 2, KORVANE_READ(TMemoryDeviceInformation, PhysicalMemoryArrayHandle()), "0"},
    {"Device Total Width", 17, 0x08, 2, KORVANE_READ(TMemoryDeviceInformation, TotalWidth()), kAbsent},
    {"Device Data Width", 17, 0x0A, 2, KORVANE_READ(TMemoryDeviceInformation, DataWidth()), kAbsent},
    {"Device Size", 17, 0x0C, 2, KORVANE_READ(TMemoryDeviceInformation, GetSize()), kAbsent},
    {"Device Form Factor", 17, 0x0E, 1, KORVANE_READ(TMemoryDeviceInformation, GetFormFactor()), "Unknown"},
    {"Device Locator", 17, 0x10, 1, KORVANE_READ(TMemoryDeviceInformation, GetDeviceLocatorStr()), ""},
    {"Device Bank Locator", 17, 0x11, 1, KORVANE_READ(TMemoryDeviceInformation, GetBankLocatorStr()), ""},
    {"Device Memory Type", 17, 0x12, 1, KORVANE_READ(TMemoryDeviceInformation, GetMemoryTypeStr()), "Unknown"},
    {"Device Speed", 17, 0x15, 2, KORVANE_READ(TMemoryDeviceInformation, GetSpeed()), kAbsent},
    {"Device Manufacturer", 17, 0x17, 1, KORVANE_READ(TMemoryDeviceInformation, ManufacturerStr()), ""},
    {"Device Part Number", 17, 0x1A, 1, KORVANE_READ(TMemoryDeviceInformation, PartNumberStr()), ""},
    // Type 20.
    {"Mapped Starting Address", 20, 0x04, 4, KORVANE_READ(TMemoryDeviceMappedAddressInformation, StartingAddress()),
     kAbsent},
    {"Mapped Array Mapped Address Handle", 20, 0x0E, 2,
     KORVANE_READ(TMemoryDeviceMappedAddressInformation, MemoryArrayMappedAddressHandle()), kAbsent},
    {"Mapped Interleaved Data Depth", 20, 0x12, 1,
     KORVANE_READ(TMemoryDeviceMappedAddressInformation, InterleavedDataDepth()), kAbsent},
    {"Mapped Extended Starting Address", 20, 0x13, 8,
     KORVANE_READ(TMemoryDeviceMappedAddressInformation, ExtendedStartingAddress()), kAbsent},
    {"Mapped Extended Ending Address", 20, 0x1B, 8,
     KORVANE_READ(TMemoryDeviceMappedAddressInformation, ExtendedEndingAddress()), kAbsent},
    // Type 21.
    {"Pointing Device Buttons", 21, 0x06, 1, KORVANE_READ(TBuiltInPointingDeviceInformation, NumberOfButtons()), "0"},
    // Type 22.
    {"Battery Design Voltage", 22, 0x0C, 2, KORVANE_READ(TBatteryInformation, DesignVoltage()), "0"},
    {"Battery SBDS Chemistry", 22, 0x14, 1, KORVANE_READ(TBatteryInformation, GetSBDSDeviceChemistryStr()), ""},
    {"Battery OEM Specific", 22, 0x16, 4, KORVANE_READ(TBatteryInformation, OEMSpecific()), "0"},
    // Type 26.
    {"Voltage Probe Description", 26, 0x04, 1, KORVANE_READ(TVoltageProbeInformation, GetDescriptionStr()), ""},
    // Type 27.
    {"Cooling Nominal Speed", 27, 0x0C, 2, KORVANE_READ(TCoolingDeviceInformation, NominalSpeed()), "32768"},
    {"Cooling Description", 27, 0x0E, 1, KORVANE_READ(TCoolingDeviceInformation, GetDescriptionStr()), ""},
    // Type 28.
    {"Temperature Accuracy", 28, 0x0E, 2, KORVANE_READ(TTemperatureProbeInformation, Accuracy()), "32768"},
    {"Temperature Nominal Value", 28, 0x14, 2, KORVANE_READ(TTemperatureProbeInformation, NominalValue()), "32768"},
    // Type 29.
    {"Current Probe Description", 29, 0x04, 1, KORVANE_READ(TElectricalCurrentProbeInformation, GetDescriptionStr()),
     ""},
};

#undef KORVANE_READ

// Every byte of the formatted area after the header is 01h.
std::vector<uint8_t> Structure(uint8_t type, size_t length) {
  // The length counts the header too, so an Area of 0Bh bytes has seven bytes for fields.
  Area area(length);
  // The SMBIOS header (type, length and handle) takes offsets 0 to 3, so filling starts at 4. With
  // 01h everywhere a string field names string 1, a word reads 0101h = 257 and a double word
  // 01010101h = 16843009, none of them zero.
  for (size_t offset = 4; offset < length; ++offset) area.Byte(offset, 0x01);
  // The first string must not be empty: a string field that wrongly takes its number from the
  // string-set then returns sixteen 01h characters, which differ from the expected "".
  return area.Structure(type, {std::string(16, '\x01'), "DIMM0"});
}

// Take System SKU Number at 19h, width 1. With length 1Ah its byte is 01h and string 1 comes back.
// With length 19h the byte at 19h is already the first character of the string-set, again 01h, so
// an accessor that ignored the length would return the same string and not "".
TEST(FieldPresenceTest, AFieldPastTheStructuresLengthIsAbsent) {
  for (const FieldRow& row : kRows) {
    // The messages below are the same for every row, so the trace is what names the failing field.
    // The checks are EXPECT and not ASSERT, so one bad field doesn't hide the rows after it.
    SCOPED_TRACE(row.name);
    const std::vector<uint8_t> whole = Structure(row.type, row.offset + row.width);
    // For a field wider than a byte the short structure still holds its first bytes. Slot ID keeps
    // its low byte at length 0Ah, and the accessor has to report the whole field as absent instead
    // of giving half of it.
    const std::vector<uint8_t> short_by_one = Structure(row.type, row.offset + row.width - 1);
    // This guards the second check: an accessor that never finds its field, or a row whose absent
    // text equals the real value, would otherwise pass. Cooling Nominal Speed must give "257" here
    // and not "32768".
    EXPECT_NE(row.read(whole), row.absent) << "the field is there in a structure long enough for it";
    // The same Cooling Nominal Speed at 0Ch, read from 13 bytes, has to fall back to "32768",
    // which is 8000h.
    EXPECT_EQ(row.read(short_by_one), row.absent) << "one byte short";
  }
}

}  // namespace
}  // namespace korvane
