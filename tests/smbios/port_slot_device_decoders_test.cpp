/*
 * Checks how the port, slot and on-board device records of SMBIOS types 8, 9 and 10 turn codes,
 * string numbers and a flag bit into texts and values. Most structures are given as a plain list
 * of bytes that starts right behind the header, at offset 04h, so a byte's place in the list
 * decides which field it is. The code tables favour the edges of each known range and the codes
 * just outside. Every test builds its own structures, and the last one spells out the header too
 * in order to cut the buffer short.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "report/hardware/structure_bytes.h"
#include "smbios/records/port_slot_device_records.h"

namespace korvane {
namespace {

using testing::StandaloneStructure;

struct CodeCase {
  uint8_t code;
  std::string_view text;
};

TEST(PortConnectorDecodersTest, ConnectorTypeTexts) {
  // GetConnectorType takes the code as an argument and doesn't need it in the structure, so one
  // record of zeros serves all the cases.
  const std::vector<uint8_t> bytes = StandaloneStructure(8, {0, 0, 0, 0, 0});
  const TPortConnectorInformation port(bytes);
  // The known codes form two runs, up to 23h and from A0h to A4h, with FFh on its own. 24h, 9Fh,
  // A5h and FEh lie just outside them and must give "Unknown".
  const CodeCase cases[] = {
      {0x00, "None"},
      {0x0B, "RJ-45"},
      {0x12, "Access Bus (USB)"},
      {0x22, "SAS/SATA Plug Receptacle"},
      {0x23, "USB Type-C Receptacle"},
      {0x24, "Unknown"},
      {0x9F, "Unknown"},
      {0xA0, "PC-98"},
      {0xA4, "PC-98Full"},
      {0xA5, "Unknown"},
      {0xFE, "Unknown"},
      {0xFF, "Other  Use Reference Designator Strings to supply information"},
  };
  for (const CodeCase& c : cases) EXPECT_EQ(port.GetConnectorType(c.code), c.text) << int{c.code};
}

TEST(PortConnectorDecodersTest, PortTypeTexts) {
  // 00h is a real code with the text "None", so it must not fall into "Unknown" as 24h and A2h do.
  const CodeCase cases[] = {
      {0x00, "None"},
      {0x09, "Serial Port 16550A Compatible"},
      {0x11, "FireWire (IEEE P1394)"},
      {0x12, "PCMCIA Type I2"},
      {0x1A, "PC-98-Hireso"},
      {0x21, "SAS"},
      {0x22, "MFDP (Multi-Function Display Port)"},
      {0x24, "Unknown"},
      {0xA1, "8251 FIFO Compatible"},
      {0xA2, "Unknown"},
      {0xFF, "Other"},
  };
  for (const CodeCase& c : cases) {
    // PortTypeStr reads the code from the record, so each case needs its own structure, with the
    // code in the fifth byte, offset 08h.
    const std::vector<uint8_t> bytes = StandaloneStructure(8, {0, 0, 0, 0, c.code});
    EXPECT_EQ(TPortConnectorInformation(bytes).PortTypeStr(), c.text) << int{c.code};
  }
}

TEST(PortConnectorDecodersTest, DesignatorStringsAndConnectorBytes) {
  // In order: internal designator (string 1), internal connector 0Bh, external designator (string
  // 2), external connector 00h and port type 1Fh. The internal and external values differ, so a
  // mix-up of the two sides would show.
  const std::vector<uint8_t> bytes = StandaloneStructure(8, {1, 0x0B, 2, 0x00, 0x1F}, {"J1A1", "LAN"});
  const TPortConnectorInformation port(bytes);
  EXPECT_EQ(port.InternalReferenceDesignatorStr(), "J1A1");
  EXPECT_EQ(port.ExternalReferenceDesignatorStr(), "LAN");
  EXPECT_EQ(port.GetConnectorType(port.InternalConnectorType()), "RJ-45");
  EXPECT_EQ(port.GetConnectorType(port.ExternalConnectorType()), "None");
  EXPECT_EQ(port.PortTypeStr(), "Network Port");
}

TEST(SystemSlotDecodersTest, SlotTypeTexts) {
  // B6h is the last known code of the upper run and B7h the first one past it.
  const CodeCase cases[] = {
      {0x00, "Unknown"},
      {0x01, "Other"},
      {0x02, "Unknown"},
      {0x0E, "PCI  66MHz Capable"},
      {0x13, "AGP 8X"},
      {0x14, "M.2 Socket 1-DP (Mechanical Key A)"},
      {0xA0, "PC-98/C20"},
      {0xA5, "PCI Express"},
      {0xB6, "PCI Express Gen 3 x16"},
      {0xB7, "Unknown"},
      {0xFF, "Unknown"},
  };
  for (const CodeCase& c : cases) {
    const std::vector<uint8_t> bytes = StandaloneStructure(9, {0, c.code, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(TSystemSlotInformation(bytes).GetSlotType(), c.text) << int{c.code};
  }
}

TEST(SystemSlotDecodersTest, WidthUsageAndLengthTexts) {
  struct Case {
    uint8_t code;
    std::string_view width, usage, length;
  };
  const Case cases[] = {
      {0x00, "Unknown", "Unknown", "Unknown"},    {0x01, "Other", "Other", "Other"},
      {0x02, "Unknown", "Unknown", "Unknown"},    {0x03, "8 bit", "Available", "Short Length"},
      {0x04, "16 bit", "In use", "Long Length"},  {0x05, "32 bit", "Unavailable", "2.5\" drive form factor"},
      {0x07, "128 bit", "Unknown", "Unknown"},    {0x08, "1x or x1", "Unknown", "Unknown"},
      {0x0C, "12x or x12", "Unknown", "Unknown"}, {0x0E, "32x or x32", "Unknown", "Unknown"},
      {0x0F, "Unknown", "Unknown", "Unknown"},    {0xFF, "Unknown", "Unknown", "Unknown"},
  };
  for (const Case& c : cases) {
    // One code fills width, usage and length at 06h, 07h and 08h. From 07h on only the width still
    // has texts, up to 0Eh, so those rows also show that the three tables are bounded separately.
    const std::vector<uint8_t> bytes = StandaloneStructure(9, {0, 0, c.code, c.code, c.code, 0, 0, 0, 0});
    const TSystemSlotInformation slot(bytes);
    EXPECT_EQ(slot.GetSlotDataBusWidth(), c.width) << int{c.code};
    EXPECT_EQ(slot.GetCurrentUsage(), c.usage) << int{c.code};
    EXPECT_EQ(slot.GetSlotLength(), c.length) << int{c.code};
  }
}

// Bit 7 is the enabled flag and the low seven bits are the type: 83h is 80h + 03h, an enabled
// "Video", and 03h is the same device disabled. 8Bh leaves type 0Bh, one past the last known 0Ah.
TEST(OnBoardDeviceDecodersTest, EnabledBitAndTypeCode) {
  struct Case {
    uint8_t byte;
    bool enabled;
    std::string_view text;
  };
  const Case cases[] = {
      {0x03, false, "Video"},  {0x83, true, "Video"},   {0x85, true, "Ethernet"}, {0x0A, false, "SAS Controller"},
      {0x82, true, "Unknown"}, {0x8B, true, "Unknown"}, {0x00, false, "Unknown"}, {0xFF, true, "Unknown"},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> bytes = StandaloneStructure(10, {c.byte, 1}, {"Onboard LAN"});
    const TOnBoardSystemInformation device(bytes);
    // Wrapping the expected value in an optional keeps a disabled device (false) apart from a
    // missing field (empty).
    EXPECT_EQ(device.Enabled(), std::optional<bool>(c.enabled)) << int{c.byte};
    EXPECT_EQ(device.GetTypeDescription(), c.text) << int{c.byte};
    // DeviceType returns the raw byte with the flag still in it, so 83h gives 131 and not 3.
    // Callers that want the type alone have to mask bit 7.
    EXPECT_EQ(device.DeviceType(), std::optional<uint8_t>(c.byte));
    EXPECT_EQ(device.GetDescription(), "Onboard LAN");
  }
}

TEST(PortSlotDeviceDecodersTest, FieldsCutByTheEndOfTheBufferAreAbsent) {
  // A slot structure cut right after its Slot ID low byte: the fields inside
  // the buffer are read, the Slot ID and everything after it are absent.
  const std::vector<uint8_t> bytes{9, 0x11, 0x20, 0x00, 0x00, 0xA5, 0x0D, 0x04, 0x04, 0x34};
  // The header declares 11h = 17 bytes but only ten exist. Offset 09h, the low byte of Slot ID, is
  // the last one, so the end of the buffer has to limit reads as well as the declared length.
  const TSystemSlotInformation slot(bytes);
  EXPECT_EQ(slot.GetSlotType(), "PCI Express");
  // The low byte 34h is there, but half a word must not come back as 52.
  EXPECT_EQ(slot.SlotID(), std::nullopt);
  EXPECT_EQ(slot.SlotCharacteristics1(), std::nullopt);
  EXPECT_EQ(slot.BusNumber(), std::nullopt);
  // The designation number is 0 and the buffer has no string-set, so the text is empty.
  EXPECT_EQ(slot.SlotDesignationStr(), "");
}

}  // namespace
}  // namespace korvane
