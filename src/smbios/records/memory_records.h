#pragma once
// Record classes of structure types 5, 6, 16, 17, 19 and 20.
//
// Every field is read at its fixed offset; a field that lies past the end of
// the table buffer reads as 0 (see TSmbiosRecord). Text decoders return 8-bit
// text (the structure's own string bytes or a fixed text of a code table),
// except those of the memory controller, which return program text.

#include <cstdint>
#include <string>
#include <string_view>

#include "smbios/records/smbios_record.h"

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
};

// Type 6, Memory Module Information (obsolete since SMBIOS 2.1; no section
// prints it).
class TMemoryModuleInformation : public TSmbiosRecord {
 public:
  using TSmbiosRecord::TSmbiosRecord;
  TSmbiosStructureRef RAWMemoryModuleInformation() const { return Raw(); }

  std::string_view GetSocketDesignationDescr() const { return StringField(0x04); }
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

  // In kilobytes.
  uint32_t MaximumCapacity() const { return DWord(0x07); }
  uint16_t NumberOfMemoryDevices() const { return Word(0x0D); }
  // In bytes; meaningful only when MaximumCapacity() is 80000000h.
  uint64_t ExtendedMaximumCapacity() const { return QWord(0x0F); }
};

// Type 17, Memory Device.
class TMemoryDeviceInformation : public TSmbiosRecord {
 public:
  // Size word value that sends the reader to Extended Size.
  static constexpr uint16_t kUseExtendedSize = 0x7FFF;

  using TSmbiosRecord::TSmbiosRecord;
  TSmbiosStructureRef RAWMemoryDeviceInfo() const { return Raw(); }

  uint16_t PhysicalMemoryArrayHandle() const { return Word(0x04); }
  // In bits; FFFFh when unknown.
  uint16_t TotalWidth() const { return Word(0x08); }
  uint16_t DataWidth() const { return Word(0x0A); }
  uint16_t Size() const { return Word(0x0C); }
  // In megabytes; used when Size() is 7FFFh. Bit 31 is reserved and masked;
  // a structure too short for the field reads 0.
  uint32_t ExtendedSize() const;
  // In MT/s (formerly MHz); 0 when unknown, FFFFh when the speed is in
  // Extended Speed.
  uint16_t Speed() const { return Word(0x15); }
  // Speed, or for FFFFh Extended Speed (54h, bit 31 reserved) when the
  // structure holds it.
  uint32_t GetSpeed() const;

  // Size in megabytes: 0 for an empty socket; Extended Size for 7FFFh; a
  // kilobyte count (bit 15 set) rounded down to whole megabytes.
  uint32_t GetSize() const;
  std::string_view GetFormFactor() const;
  std::string_view GetMemoryTypeStr() const;
  std::string_view GetDeviceLocatorStr() const { return StringField(0x10); }
  std::string_view GetBankLocatorStr() const { return StringField(0x11); }
  std::string_view ManufacturerStr() const { return StringField(0x17); }
  std::string_view SerialNumberStr() const { return StringField(0x18); }
  std::string_view AssetTagStr() const { return StringField(0x19); }
  std::string_view PartNumberStr() const { return StringField(0x1A); }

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
  uint32_t StartingAddress() const { return DWord(0x04); }
  uint32_t EndingAddress() const { return DWord(0x08); }
  uint16_t MemoryDeviceHandle() const { return Word(0x0C); }
  uint16_t MemoryArrayMappedAddressHandle() const { return Word(0x0E); }
  uint8_t PartitionRowPosition() const { return Byte(0x10); }
  uint8_t InterleavePosition() const { return Byte(0x11); }
  uint8_t InterleavedDataDepth() const { return Byte(0x12); }
  // In bytes; defined from SMBIOS 2.7 on.
  uint64_t ExtendedStartingAddress() const { return QWord(0x13); }
  uint64_t ExtendedEndingAddress() const { return QWord(0x1B); }
};

}  // namespace korvane
