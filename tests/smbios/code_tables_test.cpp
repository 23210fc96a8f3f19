// Every code table of the SMBIOS library against the TSV files in
// tests/data/smbios-codes (see the README there): the texts the 2.7 tables
// listed stay exactly as they were, newer codes carry their DMTF names, and
// every other code keeps the table's default. A table lists (names in the
// JSON document) exactly the codes with a DMTF meaning it gives a text for.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "smbios/records/processor_cache_records.h"
#include "smbios/smbios_types.h"
#include "smbios/tables/bios_system_tables.h"
#include "smbios/tables/memory_tables.h"
#include "smbios/tables/pointing_battery_tables.h"
#include "smbios/tables/port_slot_device_tables.h"
#include "smbios/tables/probe_cooling_tables.h"
#include "smbios/tables/processor_cache_tables.h"

namespace korvane {
namespace {

struct CodeRow {
  uint32_t code;
  std::string name;
  std::string added_in;
  std::string in_base;
};

std::vector<CodeRow> ReadCodes(const std::string& file) {
  std::ifstream in(std::string(KORVANE_FIXTURES_DIR) + "/smbios-codes/" + file + ".tsv");
  EXPECT_TRUE(in.is_open()) << file;
  std::vector<CodeRow> rows;
  std::string line;
  std::getline(in, line);  // column names
  while (std::getline(in, line)) {
    std::vector<std::string> cells;
    std::stringstream fields(line);
    for (std::string cell; std::getline(fields, cell, '\t');) cells.push_back(cell);
    if (cells.size() < 4) continue;
    // "0x1A" for codes, "bit 3" for the SRAM type bits.
    const std::string& code = cells[0];
    const uint32_t value = code.rfind("bit ", 0) == 0 ? std::stoul(code.substr(4)) : std::stoul(code, nullptr, 16);
    rows.push_back({value, cells[1], cells[2], cells[3]});
  }
  return rows;
}

// The text a table must give for a row; nullopt when the row keeps the
// table's default.
std::optional<std::string> ExpectedText(const CodeRow& row) {
  const std::string listed = "yes: \"";
  if (row.in_base.rfind(listed, 0) == 0)
    return row.in_base.substr(listed.size(), row.in_base.size() - listed.size() - 1);
  if (row.in_base.rfind("implicit", 0) == 0) return std::nullopt;
  // New codes: only the confirmed ones with a DMTF name, and never the type 41
  // device codes in the type 10 table.
  if (row.added_in.rfind("unconfirmed", 0) == 0 || row.name.rfind('(', 0) == 0 ||
      row.in_base.find("not a type 10 code") != std::string::npos) {
    return std::nullopt;
  }
  return row.name;
}

// Whether the table must list the row's code: a code whose meaning is the
// default text ("Unknown") is listed too.
bool ExpectedListed(const CodeRow& row) {
  return ExpectedText(row).has_value() || row.in_base.rfind("implicit", 0) == 0;
}

struct Table {
  std::string file;
  std::function<std::string_view(uint32_t)> text_of;
  std::string_view fallback;
  uint32_t last_code;                             // codes 0..last_code are checked
  std::function<bool(uint32_t)> lists = nullptr;  // none: the table has no listing to check
};

Table Bytes(std::string file, const ByteTextTable& table, std::string_view fallback, uint32_t last_code) {
  return {std::move(file), [&table](uint32_t code) { return table[static_cast<uint8_t>(code)]; }, fallback, last_code,
          [&table](uint32_t code) { return table.Lists(static_cast<uint8_t>(code)); }};
}

TEST(CodeTablesTest, EveryTableAgreesWithItsTsv) {
  const Table tables[] = {
      Bytes("structure_type", SMBiosTableTypeNames, "Not Supported", 0xFF),
      Bytes("board_type", kBoardTypeTexts, "Unknown", 0xFF),
      Bytes("chassis_type", kEnclosureTypeTexts, "Unknown", 0x7F),
      Bytes("chassis_state", kEnclosureStateTexts, "Unknown", 0xFF),
      Bytes("processor_type", kProcessorTypeTexts, "Unknown", 0xFF),
      Bytes("processor_family", kProcessorFamilyTexts, "Available for assignment", 0xFF),
      Bytes("processor_upgrade", kProcessorUpgradeTexts, "Unknown", 0xFF),
      Bytes("cache_associativity", kCacheAssociativityTexts, "Unknown", 0xFF),
      Bytes("port_connector_type", kConnectorTypeTexts, "Unknown", 0xFF),
      Bytes("port_type", kPortTypeTexts, "Unknown", 0xFF),
      Bytes("slot_type", kSlotTypeTexts, "Unknown", 0xFF),
      Bytes("slot_data_bus_width", kSlotDataBusWidthTexts, "Unknown", 0xFF),
      Bytes("slot_current_usage", kSlotCurrentUsageTexts, "Unknown", 0xFF),
      Bytes("slot_length", kSlotLengthTexts, "Unknown", 0xFF),
      Bytes("onboard_device_type", kOnBoardDeviceTypeTexts, "Unknown", 0x7F),
      Bytes("memory_array_location", kMemoryArrayLocationTexts, "Unknown", 0xFF),
      Bytes("memory_array_use", kMemoryArrayUseTexts, "Unknown", 0xFF),
      Bytes("memory_array_error_correction", kMemoryErrorCorrectionTexts, "Unknown", 0xFF),
      Bytes("memory_form_factor", kMemoryFormFactorTexts, "Unknown", 0xFF),
      Bytes("memory_type", kMemoryTypeTexts, "Unknown", 0xFF),
      Bytes("memctrl_error_detecting_method", kMemoryErrorDetectingMethodTexts, "Unknown", 0xFF),
      Bytes("memctrl_interleave", kMemoryInterleaveTexts, "Unknown", 0xFF),
      Bytes("pointing_device_type", kPointingDeviceTypeTexts, "Unknown", 0xFF),
      Bytes("pointing_device_interface", kPointingDeviceInterfaceTexts, "Unknown", 0xFF),
      Bytes("battery_device_chemistry", kBatteryChemistryTexts, "Unknown", 0xFF),
      Bytes("cooling_device_type", kCoolingDeviceTypeTexts, "Unknown", 0x1F),
      Bytes("probe_status", kProbeStatusTexts, "Unknown", 0x07),
      Bytes("temperature_probe_location", kTemperatureProbeLocationTexts, "Unknown", 0x1F),
      Bytes("voltage_current_probe_location", kVoltageCurrentProbeLocationTexts, "Unknown", 0x1F),
      // Words below 00FFh go to the byte table; the word table starts there.
      {"processor_family_2",
       [](uint32_t code) { return code < 0xFF ? "" : kProcessorFamily2Texts[static_cast<uint16_t>(code)]; }, "", 0xFFFF,
       [](uint32_t code) { return code >= 0xFF && kProcessorFamily2Texts.Lists(static_cast<uint16_t>(code)); }},
      {"cache_error_correction_type", [](uint32_t code) { return ErrorCorrectionTypeStr.at(code); }, "", 0},
      {"cache_system_cache_type", [](uint32_t code) { return SystemCacheTypeStr.at(code); }, "", 0},
      {"cache_sram_type", [](uint32_t bit) { return TCacheSRAMTypes::TypeInfo().element_names[bit]; }, "", 0},
  };
  // Codes the 2.7 tables name although DMTF defines no such code.
  const std::map<std::pair<std::string, uint32_t>, std::string_view> base_only = {
      {{"processor_family", 0x00}, "Unknown"},
      {{"cache_error_correction_type", 0x00}, "Filler"},
      {{"cache_system_cache_type", 0x00}, "Filler"},
  };
  // Codes the tables list although the TSV has no row for them.
  const std::set<std::pair<std::string, uint32_t>> listed_without_row = {
      {"processor_family", 0x00}, {"processor_family_2", 0xFF},  // the word's own "Unknown"
  };
  // The word table's texts for codes it does not list, by range.
  const auto family2_default = [](uint32_t code) -> std::string_view {
    if (code < 0xFF) return "";
    if (code == 0xFF) return "Unknown";
    if (code <= 0x1FF) return "These values are available for assignment";
    if (code <= 0xFFFD) return "Available for assignment";
    return "Reserved";
  };
  for (const Table& table : tables) {
    std::map<uint32_t, std::string> expected;
    std::set<uint32_t> listed;
    for (const CodeRow& row : ReadCodes(table.file)) {
      if (ExpectedListed(row)) listed.insert(row.code);
      const std::optional<std::string> text = ExpectedText(row);
      if (text) {
        expected[row.code] = *text;
      } else if (table.file == "processor_family_2") {
        expected[row.code] = std::string(family2_default(row.code));
      } else {
        expected[row.code] = std::string(table.fallback);
      }
    }
    ASSERT_FALSE(expected.empty()) << table.file;
    for (uint32_t code = 0; code <= table.last_code; ++code) {
      if (expected.count(code) != 0) continue;
      const auto base = base_only.find({table.file, code});
      expected[code] = base != base_only.end()              ? std::string(base->second)
                       : table.file == "processor_family_2" ? std::string(family2_default(code))
                                                            : std::string(table.fallback);
    }
    for (const auto& [code, text] : expected) {
      EXPECT_EQ(table.text_of(code), text) << table.file << " code " << std::hex << code;
      if (!table.lists) continue;
      const bool listed_here = listed.contains(code) || listed_without_row.contains({table.file, code});
      EXPECT_EQ(table.lists(code), listed_here) << table.file << " code " << std::hex << code;
    }
  }
}

}  // namespace
}  // namespace korvane
