#pragma once
// Record classes of structure types 5, 6, 16, 17, 19 and 20.
//
// Every field is read at its fixed offset. A field past the structure's
// Length is absent (see TSmbiosRecord): a number is nullopt, a string empty,
// a code the one the code table gives "Unknown" for. Text decoders return
// 8-bit text (the structure's own string bytes or a fixed text of a code
// table), except those of the memory controller, which return program text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "smbios/records/smbios_record.h"
#include "smbios/tables/coded_text.h"

namespace korvane {

// Type 5, Memory Controller Information (obsolete since SMBIOS 2.1; no
// section prints it).
class TMemoryControllerInformation : public TSmbiosRecord {
 public:
  using TSmbiosRecord::TSmbiosRecord;
  TSmbiosStructureRef RAWMemoryControllerInformation() const { return Raw(); }

  std::string GetErrorDetectingMethodDescr() const;  // byte 04h
  std::string GetSupportedInterleaveDescr() const;   // byte 06h
  std::string GetCurrentInterleaveDescr() const;     // byte 07h
  CodedText ErrorDetectingMethodCoded() const;
  CodedText SupportedInterleaveCoded() const;
  CodedText CurrentInterleaveCoded() const;
};

// Type 6, Memory Module Information (obsolete since SMBIOS 2.1; no section
// prints it).
class TMemoryModuleInformation : public TSmbiosRecord {
 public:
  using TSmbiosRecord::TSmbiosRecord;
  TSmbiosStructureRef RAWMemoryModuleInformation() const { return Raw(); }

  std::string_view GetSocketDesignationDescr() const { return FieldString(0x04); }
};

// Type 16, Physical Memory Array.
class TPhysicalMemoryArrayInformation : public TSmbiosRecord {
 public:
  // Maximum Capacity value that sends the reader to Extended Maximum Capacity.
  static constexpr uint32_t kUseExtendedMaximumCapacity = 0x80000000u;

  using TSmbiosRecord::TSmbiosRecord;
  TSmbiosStructureRef RAWPhysicalMemoryArrayInformation() const { return Raw(); }

  std::string_view GetLocationStr() const;
  std::string_view GetUseStr() const;
  std::string_view GetErrorCorrectionStr() const;
  CodedText LocationCoded() const;         // 04h
  CodedText UseCoded() const;              // 05h
  CodedText ErrorCorrectionCoded() const;  // 06h

  // In kilobytes.
  std::optional<uint32_t> MaximumCapacity() const { return FieldDWord(0x07); }
  std::optional<uint16_t> NumberOfMemoryDevices() const { return FieldWord(0x0D); }
  // In bytes; meaningful only when MaximumCapacity() is 80000000h.
  std::optional<uint64_t> ExtendedMaximumCapacity() const { return FieldQWord(0x0F); }
};

// Type 17, Memory Device.
class TMemoryDeviceInformation : public TSmbiosRecord {
 public:
  // Size word value that sends the reader to Extended Size.
  static constexpr uint16_t kUseExtendedSize = 0x7FFF;

  using TSmbiosRecord::TSmbiosRecord;
  TSmbiosStructureRef RAWMemoryDeviceInfo() const { return Raw(); }

  // 0 (no array) when absent.
  uint16_t PhysicalMemoryArrayHandle() const { return FieldWord(0x04).value_or(0); }
  // In bits; FFFFh when unknown.
  std::optional<uint16_t> TotalWidth() const { return FieldWord(0x08); }
  std::optional<uint16_t> DataWidth() const { return FieldWord(0x0A); }
  std::optional<uint16_t> Size() const { return FieldWord(0x0C); }
  // In megabytes; used when Size() is 7FFFh. Bit 31 is reserved and masked;
  // a structure too short for the field reads 0.
  uint32_t ExtendedSize() const;
  // In MT/s (formerly MHz); 0 when unknown, FFFFh when the speed is in
  // Extended Speed. Absent before SMBIOS 2.3 (a structure of Length 15h).
  std::optional<uint16_t> Speed() const { return FieldWord(0x15); }
  // Speed, or for FFFFh Extended Speed (54h, bit 31 reserved) when the
  // structure holds it.
  std::optional<uint32_t> GetSpeed() const;

  // Size in megabytes: 0 for an empty socket; Extended Size for 7FFFh; a
  // kilobyte count (bit 15 set) rounded down to whole megabytes.
  std::optional<uint32_t> GetSize() const;
  std::string_view GetFormFactor() const;
  std::string_view GetMemoryTypeStr() const;
  std::optional<uint8_t> MemoryTypeCode() const { return FieldByte(0x12); }
  CodedText FormFactorCoded() const;  // 0Eh
  CodedText MemoryTypeCoded() const;  // 12h
  // Configured Memory Speed (20h, from 2.7) in MT/s, or for FFFFh the
  // Extended Configured Memory Speed (58h, bit 31 reserved); 0 when unknown.
  std::optional<uint32_t> ConfiguredSpeed() const;
  std::string_view GetDeviceLocatorStr() const { return FieldString(0x10); }
  std::string_view GetBankLocatorStr() const { return FieldString(0x11); }
  std::string_view ManufacturerStr() const { return FieldString(0x17); }
  std::string_view SerialNumberStr() const { return FieldString(0x18); }
  std::string_view AssetTagStr() const { return FieldString(0x19); }
  std::string_view PartNumberStr() const { return FieldString(0x1A); }

  // The array named by the Memory Array Handle word (offset 04h); null when
  // the handle is 0 or matches no array of the same reader.
  const TPhysicalMemoryArrayInformation* PhysicalMemoryArray = nullptr;
};

// Type 19, Memory Array Mapped Address. Listed by the reader; nothing here
// reads its fields.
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

  // In kilobytes.
  std::optional<uint32_t> StartingAddress() const { return FieldDWord(0x04); }
  std::optional<uint32_t> EndingAddress() const { return FieldDWord(0x08); }
  std::optional<uint16_t> MemoryDeviceHandle() const { return FieldWord(0x0C); }
  std::optional<uint16_t> MemoryArrayMappedAddressHandle() const { return FieldWord(0x0E); }
  std::optional<uint8_t> PartitionRowPosition() const { return FieldByte(0x10); }
  std::optional<uint8_t> InterleavePosition() const { return FieldByte(0x11); }
  std::optional<uint8_t> InterleavedDataDepth() const { return FieldByte(0x12); }
  // In bytes; defined from SMBIOS 2.7 on.
  std::optional<uint64_t> ExtendedStartingAddress() const { return FieldQWord(0x13); }
  std::optional<uint64_t> ExtendedEndingAddress() const { return FieldQWord(0x1B); }
};

}  // namespace korvane
