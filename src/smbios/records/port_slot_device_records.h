#pragma once
// Record classes of structure types 8, 9 and 10.
//
// Every field is read at its fixed offset. A field past the structure's
// Length is absent (see TSmbiosRecord): a number is nullopt, a string empty,
// a code 0. Text decoders return 8-bit text: the structure's own string bytes
// or a fixed text of a code table.

#include <cstdint>
#include <optional>
#include <string_view>

#include "smbios/records/smbios_record.h"
#include "smbios/tables/coded_text.h"
#include "smbios/tables/flag_bits.h"

namespace korvane {

// Type 8, Port Connector Information.
class TPortConnectorInformation : public TSmbiosRecord {
 public:
  using TSmbiosRecord::TSmbiosRecord;
  TSmbiosStructureRef RAWPortConnectorInformation() const { return Raw(); }

  std::string_view InternalReferenceDesignatorStr() const { return FieldString(0x04); }
  uint8_t InternalConnectorType() const { return FieldByte(0x05).value_or(0); }
  std::string_view ExternalReferenceDesignatorStr() const { return FieldString(0x06); }
  uint8_t ExternalConnectorType() const { return FieldByte(0x07).value_or(0); }
  uint8_t PortType() const { return FieldByte(0x08).value_or(0); }

  // Text of a connector type code (the internal or the external one).
  std::string_view GetConnectorType(uint8_t Connector) const;
  std::string_view PortTypeStr() const;
  CodedText InternalConnectorTypeCoded() const;  // 05h
  CodedText ExternalConnectorTypeCoded() const;  // 07h
  CodedText PortTypeCoded() const;               // 08h
};

// Type 9, System Slots.
class TSystemSlotInformation : public TSmbiosRecord {
 public:
  using TSmbiosRecord::TSmbiosRecord;
  TSmbiosStructureRef RAWSystemSlotInformation() const { return Raw(); }

  std::string_view SlotDesignationStr() const { return FieldString(0x04); }
  std::string_view GetSlotType() const;
  std::string_view GetSlotDataBusWidth() const;
  std::string_view GetCurrentUsage() const;
  std::string_view GetSlotLength() const;
  CodedText SlotTypeCoded() const;          // 05h
  CodedText SlotDataBusWidthCoded() const;  // 06h
  CodedText CurrentUsageCoded() const;      // 07h
  CodedText SlotLengthCoded() const;        // 08h

  std::optional<uint16_t> SlotID() const { return FieldWord(0x09); }
  std::optional<uint8_t> SlotCharacteristics1() const { return FieldByte(0x0B); }
  // Absent in structures of SMBIOS 2.0 (Length 0Ch).
  std::optional<uint8_t> SlotCharacteristics2() const { return FieldByte(0x0C); }
  FlagBits Characteristics1Bits() const;
  FlagBits Characteristics2Bits() const;
  // Defined from SMBIOS 2.6 on.
  std::optional<uint16_t> SegmentGroupNumber() const { return FieldWord(0x0D); }
  std::optional<uint8_t> BusNumber() const { return FieldByte(0x0F); }
};

// Type 10, On Board Devices Information. The structure lists
// (Length - 4) / 2 devices; this record reads the first one.
class TOnBoardSystemInformation : public TSmbiosRecord {
 public:
  using TSmbiosRecord::TSmbiosRecord;
  TSmbiosStructureRef RAWOnBoardSystemInfo() const { return Raw(); }

  // The whole device type byte: bit 7 = enabled, bits 6..0 = type code.
  // Absent when the structure lists no device.
  std::optional<uint8_t> DeviceType() const { return FieldByte(0x04); }
  std::optional<bool> Enabled() const;
  // Text of bits 6..0 of the device type byte; the enabled bit does not
  // change it.
  std::string_view GetTypeDescription() const;
  // Bits 6..0 of the device type byte and their text.
  CodedText TypeCoded() const;
  std::string_view GetDescription() const { return FieldString(0x05); }
};

}  // namespace korvane
