// Codes and flag fields in the JSON document, from a small hand-made table:
// a listed code gives its table text and its number, an unlisted code a null
// text beside its number (while the text report keeps the table's default),
// a field past its structure null for both; a flag field gives the names of
// its set bits and its raw value, reserved bits included.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <algorithm>
#include <string>
#include <vector>

#include "fakes/fake_platform.h"
#include "fakes/test_support.h"
#include "report/export_report.h"
#include "report/hardware/golden_support.h"
#include "report/hardware/hardware_sections.h"
#include "report/hardware/section_test_support.h"
#include "report/hardware/structure_bytes.h"
#include "report/section_selection.h"

namespace korvane {
namespace {

using testing::FakePlatform;
using testing::RecordingNotifier;
using testing::ScopedReportEnvironment;
using testing::SectionLines;
using testing::SmbiosTableBuilder;
using testing::StructureBytes;

const SmbiosTableBuilder& CodeTable() {
  static const SmbiosTableBuilder table =
      SmbiosTableBuilder(3, 0)
          // Board: bits 0 and 3 named, bit 5 reserved; board type 0Ah (Motherboard).
          .Add(2, 0x0200, StructureBytes(0x0F).Byte(0x09, 0x29).Byte(0x0D, 0x0A))
          // Cache: error correction 00h (the list's "Filler", no code), system
          // cache type 05h (Unified).
          .Add(7, 0x0700, StructureBytes(0x13).Byte(0x10, 0x00).Byte(0x11, 0x05), {"L1"})
          // Processor: upgrade FEh (no row), characteristics with reserved bit 15;
          // its L1 cache is the one above.
          .Add(4, 0x0400,
               StructureBytes(0x30)
                   .Byte(0x05, 0x03)
                   .Byte(0x06, 0xC6)
                   .Byte(0x19, 0xFE)
                   .Word(0x1A, 0x0700)
                   .Word(0x1C, 0xFFFF)
                   .Word(0x1E, 0xFFFF)
                   .Word(0x26, 0x80FC)
                   .Word(0x28, 0x00C6))
          // Slots: type EEh (no row) and A5h (listed); characteristics 2 of the
          // second lies past its short structure.
          .Add(9, 0x0900, StructureBytes(0x11).Byte(0x05, 0xEE).Byte(0x06, 0x0D).Byte(0x0B, 0x0C).Byte(0x0C, 0x83),
               {"SLOT1"})
          .Add(9, 0x0901, StructureBytes(0x0C).Byte(0x05, 0xA5).Byte(0x0B, 0x01), {"SLOT2"})
          // Memory devices: type 7Eh (no row), 22h (DDR5), and a structure that
          // ends before the type byte.
          .Add(17, 0x1100, StructureBytes(0x15).Byte(0x0E, 0x09).Byte(0x12, 0x7E))
          .Add(17, 0x1101, StructureBytes(0x15).Byte(0x0E, 0x09).Byte(0x12, 0x22))
          .Add(17, 0x1102, StructureBytes(0x0F).Byte(0x0E, 0x09))
          .EndOfTable();
  return table;
}

nlohmann::json Document() {
  ScopedReportEnvironment env;
  FakePlatform fake;
  RecordingNotifier notifier;
  fake.smbios->table = CodeTable().Table();
  ExportOptions options;
  options.format = ReportFormat::kJson;
  options.sections = SelectSections("base_board,cpu,system_slots,memory_devices");
  return nlohmann::json::parse(ExportToText(fake.platform, notifier, options));
}

TEST(CodedFieldsJsonTest, CodesGiveTheirTableTextOrNullBesideTheirNumber) {
  const nlohmann::json doc = Document();
  const nlohmann::json& memory = doc.at("memory_devices").at("devices");
  const nlohmann::json& slots = doc.at("system_slots").at("slots");
  const nlohmann::json& cpu = doc.at("cpu").at("processors").at(0);
  const nlohmann::json& board = doc.at("base_board").at("boards").at(0);
  struct Case {
    std::string what;
    nlohmann::json actual;
    nlohmann::json expected;
  };
  const Case cases[] = {
      {"memory type 7Eh", {memory.at(0).at("memory_type"), memory.at(0).at("memory_type_code")}, {nullptr, 0x7E}},
      {"memory type 22h", {memory.at(1).at("memory_type"), memory.at(1).at("memory_type_code")}, {"DDR5", 0x22}},
      {"memory type past the Length",
       {memory.at(2).at("memory_type"), memory.at(2).at("memory_type_code")},
       {nullptr, nullptr}},
      {"form factor 09h", {memory.at(2).at("form_factor"), memory.at(2).at("form_factor_code")}, {"DIMM", 0x09}},
      {"slot type EEh", {slots.at(0).at("slot_type"), slots.at(0).at("slot_type_code")}, {nullptr, 0xEE}},
      {"slot type A5h", {slots.at(1).at("slot_type"), slots.at(1).at("slot_type_code")}, {"PCI Express", 0xA5}},
      {"upgrade FEh", {cpu.at("processor_upgrade"), cpu.at("processor_upgrade_code")}, {nullptr, 0xFE}},
      {"processor type 03h", {cpu.at("processor_type"), cpu.at("processor_type_code")}, {"Central Processor", 3}},
      {"family C6h", {cpu.at("family"), cpu.at("family_code")}, {"Intel\u00ae Core i7 processor", 0xC6}},
      {"cache error correction 00h",
       {cpu.at("l1_cache").at("error_correction_type"), cpu.at("l1_cache").at("error_correction_type_code")},
       {nullptr, 0}},
      {"cache system type 05h",
       {cpu.at("l1_cache").at("system_cache_type"), cpu.at("l1_cache").at("system_cache_type_code")},
       {"Unified", 5}},
      {"board type 0Ah",
       {board.at("board_type"), board.at("board_type_code")},
       {"Motherboard (includes processor, memory, and I/O)", 0x0A}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
}

TEST(CodedFieldsJsonTest, FlagFieldsGiveTheNamesOfTheirSetBitsAndTheirRawValue) {
  const nlohmann::json doc = Document();
  const nlohmann::json& slots = doc.at("system_slots").at("slots");
  const nlohmann::json& cpu = doc.at("cpu").at("processors").at(0);
  const nlohmann::json& board = doc.at("base_board").at("boards").at(0);
  EXPECT_EQ(board.at("feature_flags"), nlohmann::json({"Hosting board", "Replaceable"}));
  EXPECT_EQ(board.at("feature_flags_raw"), 0x29);  // bit 5 is reserved: only here
  EXPECT_EQ(cpu.at("processor_characteristics"),
            nlohmann::json({"64-bit Capable", "Multi-Core", "Hardware Thread", "Execute Protection",
                            "Enhanced Virtualization", "Power/Performance Control"}));
  EXPECT_EQ(cpu.at("processor_characteristics_raw"), 0x80FC);
  EXPECT_EQ(slots.at(0).at("characteristics_1"),
            nlohmann::json({"Provides 3.3 volts", "Slot's opening is shared with another slot"}));
  EXPECT_EQ(slots.at(0).at("characteristics_2"),
            nlohmann::json({"PCI slot supports Power Management Event (PME#) signal", "Slot supports hot-plug devices",
                            "Flexbus slot, CXL 3.0 capable"}));
  EXPECT_EQ(slots.at(0).at("characteristics_2_raw"), 0x83);
  EXPECT_EQ(slots.at(1).at("characteristics_1"), nlohmann::json({"Characteristics unknown"}));
  EXPECT_EQ(slots.at(1).at("characteristics_2"), nullptr);
  EXPECT_EQ(slots.at(1).at("characteristics_2_raw"), nullptr);
}

// The text report prints the table's default for an unlisted code and the
// flag bytes as bits, as it always has.
TEST(CodedFieldsJsonTest, TheTextReportKeepsItsLines) {
  const std::vector<std::string> slots = SectionLines(GetSystemSlotInfo, CodeTable());
  ASSERT_GE(slots.size(), 8u);
  EXPECT_EQ(slots.at(1), "Slot Type: Unknown");
  EXPECT_EQ(slots.at(6), "Characteristics 1: 00001100");
  EXPECT_EQ(slots.at(7), "Characteristics 2: 10000011");
  const std::vector<std::string> memory = SectionLines(GetMemoryDeviceInfo, CodeTable());
  EXPECT_NE(std::find(memory.begin(), memory.end(), "Memory Type: Unknown"), memory.end());
}

}  // namespace
}  // namespace korvane
