/*
 * Builds small SMBIOS tables in memory and checks what the cooling and probe decoders read from
 * them and what the report sections print. The field helpers return the bytes of a structure from
 * offset 04h on, and the table builder turns them into a table with its strings. A table then goes
 * either to a section writer, whose whole text is compared, or to a reader, whose records are
 * queried field by field. Each test makes its own table, and the one on regional separators also
 * sets up its own report environment and platform.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fakes/fake_platform.h"
#include "report/hardware/golden_support.h"
#include "report/hardware/hardware_sections.h"
#include "report/section_lines.h"
#include "smbios/smbios_dump_file.h"
#include "smbios/smbios_reader.h"

namespace korvane {
namespace {

using testing::RenderHardwareSection;
using testing::SmbiosTableBuilder;

// SMBIOS words are little-endian, so the low byte goes first: 0BB8h is stored as B8 0B.
void PutWord(std::vector<uint8_t>& f, uint16_t v) {
  f.push_back(static_cast<uint8_t>(v & 0xFF));
  f.push_back(static_cast<uint8_t>(v >> 8));
}

// Type 27 from offset 04h on (length 0Fh).
std::vector<uint8_t> CoolingFields(uint16_t probe_handle, uint8_t type_status, uint16_t speed) {
  std::vector<uint8_t> f;
  PutWord(f, probe_handle);
  f.push_back(type_status);
  f.push_back(1);  // cooling unit group
  // Read back as a little-endian double word these bytes are 12345678h, the text expected for the
  // OEM value; a wrong byte order would show at once.
  for (uint8_t b : {0x78, 0x56, 0x34, 0x12}) f.push_back(b);
  PutWord(f, speed);
  f.push_back(1);  // description string
  return f;
}

// Type 28 from offset 04h on: length 14h, or 16h with a nominal value.
std::vector<uint8_t> ProbeFields(uint8_t location_status, uint16_t max, uint16_t min, uint16_t resolution,
                                 uint16_t tolerance, bool with_nominal = false, uint16_t nominal = 0) {
  // The description is string number 1 even when the caller adds no strings; such a record prints
  // an empty description.
  std::vector<uint8_t> f = {1, location_status};
  // The last word needs its explicit type because a braced list in a range-for must deduce one
  // element type, and a plain 0x8000 is an int. It is fixed at 8000h, the value that stands for
  // unknown in probe fields.
  for (uint16_t w : {max, min, resolution, tolerance, uint16_t{0x8000}}) PutWord(f, w);
  for (uint8_t b : {0x2A, 0, 0, 0}) f.push_back(b);
  // Leaving the word out, not writing zero, is what makes the structure end at 14h, so the report
  // can tell a missing nominal value from one that is present but unknown.
  if (with_nominal) PutWord(f, nominal);
  return f;
}

// The table does hold one structure, of type 1, so the writers have to look through it and find
// none of their own type.
TEST(HardwareSectionsTest, EmptyTableGivesTheNotFoundLine) {
  const std::pair<testing::SectionWriter, const char*> cases[] = {
      {GetPointingDeviceInfo, "No Built-in Pointing Device Info was found\r\n"},
      {GetBatteryInfo, "No Battery Info was found\r\n"},
      {GetCoolingDeviceInfo, "No Cooling Device Info was found\r\n"},
      {GetTempProbeInfo, "No Temperature Probe Info was found\r\n"},
  };
  const SmbiosTable table = SmbiosTableBuilder(2, 7).Add(1, 1, {}).EndOfTable().Table();
  for (const auto& [writer, expected] : cases) EXPECT_EQ(RenderHardwareSection(writer, table), expected);
}

// The packed byte has the type in its low five bits and the status in its high three: 63h is 011
// 00011, status 3 (OK) and type 3 (Fan). The second device has the probe handle FFFFh, for which
// the handle line is left out, and the speed 8000h, which prints as Unknown instead of 32768.
TEST(CoolingDeviceSectionTest, PrintsEachDevice) {
  const SmbiosTable table = SmbiosTableBuilder(2, 7)
                                .Add(27, 1, CoolingFields(0x0032, 0x63, 0x0BB8), {"CPU Fan"})
                                .Add(27, 2, CoolingFields(0xFFFF, 0xF2, 0x8000), {"Case Fan"})
                                .EndOfTable()
                                .Table();
  EXPECT_EQ(RenderHardwareSection(GetCoolingDeviceInfo, table),
            "Temperature Probe Handle: 0032\r\nDevice Type and Status: 01100011\r\nType: Fan\r\nStatus: OK\r\n"
            "Cooling Unit Group: 1\r\nOEM Specific: 12345678\r\nNominal Speed: 3000 rpm\r\nDescription: CPU Fan\r\n"
            "Device Type and Status: 11110010\r\nType: Unknown\r\nStatus: Unknown\r\n"
            "Cooling Unit Group: 1\r\nOEM Specific: 12345678\r\nNominal Speed: Unknown\r\nDescription: Case Fan\r\n");
}

TEST(CoolingDeviceSectionTest, DescriptionFollowsTheTextualVersionGate) {
  struct Case {
    uint8_t major, minor;
    bool description;
  };
  // The version is compared as text, so 2.10 sorts before 2.7 ('1' is less than '7') and gets no
  // description although its minor number is larger.
  const Case cases[] = {{2, 7, true}, {2, 8, true}, {3, 0, true}, {2, 6, false}, {2, 10, false}, {2, 3, false}};
  for (const Case& c : cases) {
    const SmbiosTable table =
        SmbiosTableBuilder(c.major, c.minor).Add(27, 1, CoolingFields(0xFFFF, 0x63, 0), {"Fan"}).Table();
    const std::string text = RenderHardwareSection(GetCoolingDeviceInfo, table);
    EXPECT_EQ(text.find("Description: Fan\r\n") != std::string::npos, c.description)
        << int{c.major} << "." << int{c.minor};
    // The check above would also find nothing if the line held a wrong value; this one proves that
    // the label itself is absent.
    EXPECT_EQ(text.find("Description") != std::string::npos, c.description);
  }
}

TEST(ProbeDecoderTest, PackedByteThroughItsBinaryDigits) {
  struct Case {
    uint8_t byte;
    const char* status;
    const char* cooling_type;
    const char* temperature_location;
    const char* voltage_location;  // also the electrical-current probe
  };
  // One byte is put into all four structures because they share the status bits but read the low
  // five bits through different lists. 6Eh is 011 01110: status 3 is OK for each, while code 14 is
  // a place for the temperature probe and unknown for the cooling device and the voltage and
  // current probes. Codes 12, 14 and 15 are where the two location lists differ.
  const Case cases[] = {
      {0x63, "OK", "Fan", "Processor", "Processor"},
      {0x6E, "OK", "Unknown", "Power System Board", "Unknown"},
      {0x6F, "OK", "Unknown", "Drive Back Plane", "Unknown"},
      {0x6B, "OK", "Unknown", "Add-in Card", "Add-in Card"},
      {0x6C, "OK", "Unknown", "Front Panel Board", "Unknown"},
      {0x00, "Unknown", "Unknown", "Unknown", "Unknown"},
      {0x21, "Other", "Other", "Other", "Other"},
      {0x49, "Unknown", "Integrated Refrigeration", "Processor Module", "Processor Module"},
      {0x90, "Non-critical", "Active Cooling", "Unknown", "Unknown"},
      {0xB1, "Critical", "Passive Cooling", "Unknown", "Unknown"},
      {0xC7, "Non-recoverable", "Power Supply Fan", "Motherboard", "Motherboard"},
      {0xFF, "Unknown", "Unknown", "Unknown", "Unknown"},
  };
  for (const Case& c : cases) {
    const SmbiosTable table = SmbiosTableBuilder(2, 7)
                                  .Add(26, 1, ProbeFields(c.byte, 0, 0, 0, 0), {"V"})
                                  .Add(27, 2, CoolingFields(0xFFFF, c.byte, 0), {"F"})
                                  .Add(28, 3, ProbeFields(c.byte, 0, 0, 0, 0), {"T"})
                                  .Add(29, 4, ProbeFields(c.byte, 0, 0, 0, 0), {"I"})
                                  .Table();
    TSmbiosReader reader(table.raw);
    const auto& voltage = reader.VoltageProbeInformation().at(0);
    const auto& cooling = reader.CoolingDeviceInformation().at(0);
    const auto& temperature = reader.TemperatureProbeInformation().at(0);
    const auto& current = reader.ElectricalCurrentProbeInformation().at(0);
    // The conversion to int makes the failure message show the byte as a hexadecimal number; a
    // uint8_t would be streamed as a character.
    SCOPED_TRACE(::testing::Message() << std::hex << int{c.byte});
    EXPECT_EQ(cooling.GetStatus(), c.status);
    EXPECT_EQ(temperature.GetStatus(), c.status);
    EXPECT_EQ(voltage.GetStatus(), c.status);
    EXPECT_EQ(current.GetStatus(), c.status);
    EXPECT_EQ(cooling.GetDeviceType(), c.cooling_type);
    EXPECT_EQ(temperature.GetLocation(), c.temperature_location);
    EXPECT_EQ(voltage.GetLocation(), c.voltage_location);
    EXPECT_EQ(current.GetLocation(), c.voltage_location);
    EXPECT_EQ(voltage.GetDescriptionStr(), "V");
    EXPECT_EQ(current.GetDescriptionStr(), "I");
  }
}

// Maximum, minimum and nominal values are in tenths of a degree and print as whole degrees: 03E8h
// is 1000, so 100. The resolution is in thousandths, so 0BB8h gives 3 and 01F4h, 500, gives 0. The
// tolerance keeps two decimals: 000Fh is 15 tenths, 1.50. A nominal value of 8000h still prints
// its line, as Unknown, while the shorter first record has no such line.
TEST(TempProbeSectionTest, PrintsValuesAndTheNominalValueOnlyWhenPresent) {
  const SmbiosTable table = SmbiosTableBuilder(2, 7)
                                .Add(28, 1, ProbeFields(0x6F, 0x03E8, 0xFFF6, 0x01F4, 0x0005), {"CPU"})
                                .Add(28, 2, ProbeFields(0x63, 0x8000, 0x8000, 0x8000, 0x8000, true, 0x8000), {"PCH"})
                                .Add(28, 3, ProbeFields(0x63, 0x0190, 0x0000, 0x0BB8, 0x000F, true, 0x01C2))
                                .EndOfTable()
                                .Table();
  EXPECT_EQ(RenderHardwareSection(GetTempProbeInfo, table),
            "Description: CPU\r\nLocation and Status: 01101111\r\nLocation: Drive Back Plane\r\nStatus: OK\r\n"
            "Maximum Value: 100 C°\r\nMinimum Value: 6552 C°\r\nResolution: 0 C°\r\nTolerance: 0.50 C°\r\n"
            "OEM Specific: 0000002A\r\n"
            "Description: PCH\r\nLocation and Status: 01100011\r\nLocation: Processor\r\nStatus: OK\r\n"
            "Maximum Value: Unknown\r\nMinimum Value: Unknown\r\nResolution: Unknown\r\nTolerance: Unknown\r\n"
            "OEM Specific: 0000002A\r\nNominal Value: Unknown\r\n"
            "Description: \r\nLocation and Status: 01100011\r\nLocation: Processor\r\nStatus: OK\r\n"
            "Maximum Value: 40 C°\r\nMinimum Value: 0 C°\r\nResolution: 3 C°\r\nTolerance: 1.50 C°\r\n"
            "OEM Specific: 0000002A\r\nNominal Value: 45 C°\r\n");
}

// "C°" is the program's text and is converted to the report's code set; the
// firmware's description bytes are copied unchanged in any code set.
TEST(TempProbeSectionTest, DegreeSignFollowsTheCodeSetFirmwareBytesDoNot) {
  const SmbiosTable table =
      SmbiosTableBuilder(2, 7).Add(28, 1, ProbeFields(0x63, 0x03E8, 0, 0, 0), {"Sonde \xB0"}).Table();
  const std::string latin1 = RenderHardwareSection(GetTempProbeInfo, table, "ISO-8859-1");
  EXPECT_NE(latin1.find("Description: Sonde \xB0\r\n"), std::string::npos);
  EXPECT_NE(latin1.find("Maximum Value: 100 C\xB0\r\n"), std::string::npos);
  // In ISO-8859-1 the firmware's byte and the converted sign are both B0. In UTF-8 the sign
  // becomes C2 B0 while the description keeps its single byte, so this half tells the two
  // treatments apart.
  const std::string utf8 = RenderHardwareSection(GetTempProbeInfo, table, "UTF-8");
  EXPECT_NE(utf8.find("Description: Sonde \xB0\r\n"), std::string::npos);
  EXPECT_NE(utf8.find("Maximum Value: 100 C\xC2\xB0\r\n"), std::string::npos);
}

// The tolerance is a real number with the user's separators.
TEST(TempProbeSectionTest, ToleranceUsesTheRegionalSeparators) {
  // 2711h is 10001 tenths, 1000.10, which is large enough to need both the thousand and the
  // decimal separator.
  const SmbiosTable table = SmbiosTableBuilder(2, 7).Add(28, 1, ProbeFields(0x63, 0, 0, 0, 0x2711), {"CPU"}).Table();
  testing::ScopedReportEnvironment env("UTF-8");
  testing::FakePlatform fake;
  fake.smbios->table = table;
  fake.locale->regional.decimal_separator = ",";
  fake.locale->regional.thousand_separator = ".";
  EXPECT_NE(testing::SectionText(GetTempProbeInfo, fake.platform).find("Tolerance: 1.000,10 C\xC2\xB0\r\n"),
            std::string::npos);
}

// Fields past the formatted area are absent, not read from the string-set:
// a cooling device of SMBIOS 2.2 ends before the nominal speed (length 0Ch),
// and a cut temperature probe ends inside its values.
TEST(ProbeDecoderTest, FieldsPastTheFormattedAreaReadAsNotAvailable) {
  std::vector<uint8_t> cooling = CoolingFields(0x0032, 0x63, 0x0BB8);
  // Eight bytes remain and the string-set follows at 0Ch, where the speed would be. A read past
  // the end would take "AB" as 4241h, a plausible number that the test would expose.
  cooling.resize(0x0C - 4);
  std::vector<uint8_t> probe = ProbeFields(0x63, 0x03E8, 0x0100, 0x0100, 0x0005);
  // Six bytes remain: the description, the location, the maximum and the minimum. The cut falls
  // exactly after the minimum, which must still be read, and before the resolution.
  probe.resize(0x0A - 4);
  TSmbiosReader reader(
      SmbiosTableBuilder(2, 7).Add(27, 1, cooling, {"ABCDEFGH"}).Add(28, 2, probe, {"ABCDEFGH"}).Table().raw);
  const auto& fan = reader.CoolingDeviceInformation().at(0);
  EXPECT_EQ(fan.NominalSpeed(), kProbeValueUnknown);
  EXPECT_EQ(fan.GetDescriptionStr(), "");
  const auto& sensor = reader.TemperatureProbeInformation().at(0);
  EXPECT_EQ(sensor.MinimumValue(), 0x0100);
  EXPECT_EQ(sensor.Resolution(), kProbeValueUnknown);
  // A missing OEM value reads as 0, unlike the missing measurements, which read as the unknown
  // code.
  EXPECT_EQ(sensor.OEMDefined(), 0u);
  EXPECT_FALSE(sensor.HasNominalValue());
}

}  // namespace
}  // namespace korvane
