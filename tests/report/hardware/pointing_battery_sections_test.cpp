/*
 * Builds pointing device (type 21) and battery (type 22) structures by hand and checks them at two
 * levels. The section tests render a table through a report writer and compare the text, while the
 * decoder tests hand the table's raw bytes to a TSmbiosReader and query the record it returns. The
 * battery tests share BatteryFields, which lays out a full structure that single tests then
 * shorten or patch at an offset. Index and offset differ by 4, because the four header bytes are
 * not in that vector.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "report/hardware/golden_support.h"
#include "report/hardware/hardware_sections.h"
#include "smbios/smbios_dump_file.h"
#include "smbios/smbios_reader.h"

namespace korvane {
namespace {

using testing::RenderHardwareSection;
using testing::SmbiosTableBuilder;

// SMBIOS words are stored low byte first, so 0x2841 becomes the bytes 41 28.
std::vector<uint8_t> Le16(uint16_t v) { return {static_cast<uint8_t>(v & 0xFF), static_cast<uint8_t>(v >> 8)}; }

// The formatted area of a type 22 structure from offset 04h on (22 bytes).
std::vector<uint8_t> BatteryFields(uint16_t capacity, uint8_t multiplier, uint8_t max_error, uint16_t serial,
                                   uint16_t date, uint32_t oem) {
  // Index 0 is offset 04h, so the chemistry code at index 5 sits at offset 09h, the byte that
  // ChemistryTable overwrites.
  std::vector<uint8_t> f = {1, 2, 3, 4, 5, 0x06};  // strings 1..5, chemistry Lithium-ion
  // The design voltage is fixed at 11100 for every battery. Its uint16_t type must be spelled out,
  // since a braced list of mixed types would not compile here.
  for (uint16_t w : {capacity, uint16_t{11100}}) {
    const auto b = Le16(w);
    f.insert(f.end(), b.begin(), b.end());
  }
  // This byte is offset 0Eh and the maximum error is 0Fh, the last offset a structure of length
  // 10h still has.
  f.push_back(6);  // SBDS version string
  f.push_back(max_error);
  for (uint16_t w : {serial, date}) {
    const auto b = Le16(w);
    f.insert(f.end(), b.begin(), b.end());
  }
  f.push_back(7);  // SBDS chemistry string
  f.push_back(multiplier);
  // Lowest byte first again: 0x2A is stored as 2A 00 00 00 and printed as 0000002A.
  for (int i = 0; i < 4; ++i) f.push_back(static_cast<uint8_t>(oem >> (8 * i)));
  return f;
}

// Order matters: string numbers count from 1, so "Front" is string 1 and "LION" is string 7,
// matching the numbers BatteryFields writes.
const std::vector<std::string> kBatteryStrings = {"Front", "SANYO", "03/15/2012", "0815", "45N1001", "03.01", "LION"};

TEST(PointingDeviceSectionTest, PrintsEachDeviceInThreeLines) {
  // The three bytes are type, interface and button count. The second device pairs a type code
  // without a name (0Ah) with a known interface (A2h), so an unknown type must not affect the
  // interface line.
  const SmbiosTable table =
      SmbiosTableBuilder(2, 7).Add(21, 0x31, {0x07, 0x04, 2}).Add(21, 0x32, {0x0A, 0xA2, 0}).EndOfTable().Table();
  EXPECT_EQ(RenderHardwareSection(GetPointingDeviceInfo, table),
            "Type: Touch Pad\r\nInterface: PS/2\r\nNumber of Buttons: 2\r\n"
            "Type: Unknown\r\nInterface: USB\r\nNumber of Buttons: 0\r\n");
}

// Each code is used as both type and interface, because the two tables have different gaps: 09h
// names only a type, while A0h names only an interface.
TEST(PointingDeviceDecoderTest, MapsEveryCodeWithUnknownForGaps) {
  struct Case {
    uint8_t code;
    const char* type;
    const char* interface;
  };
  const Case cases[] = {
      {0x00, "Unknown", "Unknown"},
      {0x01, "Other", "Other"},
      {0x02, "Unknown", "Unknown"},
      {0x03, "Mouse", "Serial"},
      {0x08, "Touch Screen", "ADB (Apple Desktop Bus)"},
      {0x09, "Optical Sensor", "Unknown"},
      {0xA0, "Unknown", "Bus mouse DB-9"},
      {0xA1, "Unknown", "Bus mouse micro-DIN"},
      {0xA3, "Unknown", "I2C"},
      {0xA5, "Unknown", "Unknown"},
      {0xFF, "Unknown", "Unknown"},
  };
  for (const Case& c : cases) {
    TSmbiosReader reader(SmbiosTableBuilder(2, 7).Add(21, 1, {c.code, c.code, 3}).Table().raw);
    // Stops the test here if no record was decoded, before element 0 is accessed.
    ASSERT_EQ(reader.BuiltInPointingDeviceInformation().size(), 1u);
    const auto& device = reader.BuiltInPointingDeviceInformation()[0];
    EXPECT_EQ(device.GetType(), c.type) << int{c.code};
    EXPECT_EQ(device.GetInterface(), c.interface) << int{c.code};
  }
}

// The capacity printed is the stored word times the multiplier: 0x0FA0 is 4000, so multiplier 10
// gives 40000 and multiplier 0 gives 0. The date 2841h splits into year 20 (plus 1980), month 2
// and day 1, printed day first as 01-02-2000.
TEST(BatterySectionTest, PrintsEveryLineOfEachBattery) {
  // The second battery keeps no SBDS data (date 0000h) and has multiplier 0.
  const SmbiosTable table = SmbiosTableBuilder(2, 7)
                                .Add(22, 0x2E, BatteryFields(0x0FA0, 10, 0xFF, 0x1A2B, 0x2841, 0x2A), kBatteryStrings)
                                .Add(22, 0x2F, BatteryFields(0x0FA0, 0, 3, 0, 0x0000, 0), kBatteryStrings)
                                .EndOfTable()
                                .Table();
  const std::string common =
      "Location: Front\r\nManufacturer: SANYO\r\nManufacturer Date: 03/15/2012\r\nSerial Number: 0815\r\n"
      "Device Name: 45N1001\r\nDevice Chemistry: Lithium-ion\r\n";
  EXPECT_EQ(RenderHardwareSection(GetBatteryInfo, table),
            common +
                "Design Capacity: 40000 mWatt/hours\r\nDesign Voltage: 11100 mVolts\r\n"
                "SBDS Version Number: 03.01\r\nMaximum Error in Battery Data: 255%\r\n"
                "SBDS Version Number: 1A2B\r\nSBDS Manufacture Date: 01-02-2000\r\n"
                "SBDS Device Chemistry: LION\r\nOEM Specific: 0000002A\r\n" +
                common +
                "Design Capacity: 0 mWatt/hours\r\nDesign Voltage: 11100 mVolts\r\n"
                "SBDS Version Number: 03.01\r\nMaximum Error in Battery Data: 3%\r\n"
                "SBDS Version Number: 0000\r\nSBDS Manufacture Date: \r\n"
                "SBDS Device Chemistry: LION\r\nOEM Specific: 00000000\r\n");
}

// An SMBIOS 2.0 battery ends after the design voltage and the SBDS version
// and the maximum error (length 10h): the fields after it must not be read from its strings.
TEST(BatterySectionTest, ShortOldStructureHasNoSbdsFieldsAndNoMultiplier) {
  std::vector<uint8_t> fields = BatteryFields(0x0FA0, 10, 0xFF, 0x1A2B, 0x2841, 0x2A);
  // Keeps 12 bytes, offsets 04h to 0Fh, so the maximum error is the last field left.
  fields.resize(0x10 - 4);
  const SmbiosTable table =
      SmbiosTableBuilder(2, 0).Add(22, 1, fields, {"Front", "SANYO", "x", "0815", "45N1001", "03.01"}).Table();
  const std::string text = RenderHardwareSection(GetBatteryInfo, table);
  // An absent multiplier leaves the capacity at 4000, unlike a multiplier that is present and 0,
  // which makes it 0.
  EXPECT_NE(text.find("Design Capacity: 4000 mWatt/hours\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Maximum Error in Battery Data: 255%\r\nSBDS Version Number: 0000\r\n"
                      "SBDS Manufacture Date: \r\nSBDS Device Chemistry: \r\nOEM Specific: 00000000\r\n"),
            std::string::npos)
      << text;
}

TEST(BatteryDecoderTest, UnpacksOnlyValidSbdsDates) {
  // Day in bits 0 to 4, month in bits 5 to 8, years since 1980 above them. The seven year bits end
  // at 127, which is why 2107 is the last year tested.
  auto packed = [](int year, int month, int day) {
    return static_cast<uint16_t>(((year - 1980) << 9) | (month << 5) | day);
  };
  struct Case {
    uint16_t word;
    const char* text;  // empty: no date
  };
  // The pairs sit on either side of a limit: 29 February exists in 2000 but not in 2001. Month 13
  // still fits the four month bits, so the decoder has to reject it by value.
  const Case cases[] = {
      {0x2841, "01-02-2000"},
      {0x0000, ""},
      {packed(1980, 1, 1), "01-01-1980"},
      {packed(2107, 12, 31), "31-12-2107"},
      {packed(2000, 2, 29), "29-02-2000"},
      {packed(2001, 2, 29), ""},
      {packed(2010, 4, 31), ""},
      {packed(2010, 13, 1), ""},
      {packed(2010, 0, 1), ""},
      {packed(2010, 5, 0), ""},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> fields = BatteryFields(1, 1, 0, 0, c.word, 0);
    TSmbiosReader reader(SmbiosTableBuilder(2, 7).Add(22, 1, fields).Table().raw);
    const auto date = reader.BatteryInformation().at(0).GetSBDSManufacturerDate();
    // A missing date becomes an empty string, so one comparison covers both valid and rejected
    // words.
    EXPECT_EQ(date ? FormatSbdsDate(*date) : std::string(), c.text) << std::hex << c.word;
  }
}

TEST(BatteryDecoderTest, ChemistryTable) {
  // Code 06h is not listed here; PrintsEveryLineOfEachBattery covers it as Lithium-ion.
  const std::pair<uint8_t, const char*> cases[] = {
      {0x00, "Unknown"},   {0x01, "Other"},           {0x02, "Unknown"},
      {0x03, "Lead Acid"}, {0x04, "Nickel Cadmium"},  {0x05, "Nickel metal hydride"},
      {0x07, "Zinc air"},  {0x08, "Lithium Polymer"}, {0x09, "Unknown"},
      {0xFF, "Unknown"},
  };
  for (const auto& [code, text] : cases) {
    std::vector<uint8_t> fields = BatteryFields(1, 1, 0, 0, 0, 0);
    fields[0x09 - 4] = code;
    TSmbiosReader reader(SmbiosTableBuilder(2, 7).Add(22, 1, fields).Table().raw);
    EXPECT_EQ(reader.BatteryInformation().at(0).GetDeviceChemistry(), text) << int{code};
  }
}

}  // namespace
}  // namespace korvane
