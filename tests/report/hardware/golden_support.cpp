/*
 * Renders single SMBIOS sections on a fake platform and compares the text with expected files. A
 * table comes from a dump file or from SmbiosTableBuilder, goes into the fake's SMBIOS source, and
 * the section writer's output comes back as one string. ExpectMatchesGolden takes such a string
 * and either accepts it, rewrites the expected file or reports the first difference.
 */
#include "report/hardware/golden_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "fakes/fake_platform.h"
#include "fakes/test_support.h"
#include "report/hardware/hardware_sections.h"
#include "report/section_lines.h"
#include "smbios/smbios_dump_file.h"

namespace korvane::testing {
namespace {

std::string DataDir() { return KORVANE_FIXTURES_DIR; }

constexpr SmbiosSectionWriter kSmbiosSectionWriters[] = {
    {"system", GetSystemInfo},
    {"base_board", GetBaseBoardInfo},
    {"enclosure", GetEnclosureInfo},
    {"bios", GetBIOSInfo},
    {"cpu", GetProcessorInfo},
    {"memory_devices", GetMemoryDeviceInfo},
    {"memory_mapped_addresses", GetMemDeviceMappedInfo},
    {"pointing_devices", GetPointingDeviceInfo},
    {"port_connectors", GetPortConnectorInfo},
    {"system_slots", GetSystemSlotInfo},
    {"on_board_devices", GetOnBoardSystemInfo},
    {"cooling_devices", GetCoolingDeviceInfo},
    {"temperature_probes", GetTempProbeInfo},
    {"batteries", GetBatteryInfo},
};

// Only the exact value "1" turns rewriting on; "0", "true" or an unset variable leaves the files
// alone.
bool UpdatingGoldens() {
  const char* update = std::getenv("KORVANE_UPDATE_GOLDEN");
  return update != nullptr && std::string(update) == "1";
}

}  // namespace

std::span<const SmbiosSectionWriter> SmbiosSectionWriters() { return kSmbiosSectionWriters; }

SectionWriter SmbiosWriterOf(std::string_view key) {
  for (const SmbiosSectionWriter& entry : kSmbiosSectionWriters) {
    if (entry.key == key) return entry.writer;
  }
  return nullptr;
}

std::string RenderHardwareSection(SectionWriter writer, const SmbiosTable& table, const std::string& code_set) {
  // Declared first, so it is destroyed last: the environment outlasts both the fake platform and
  // the rendering.
  ScopedReportEnvironment env(code_set);
  FakePlatform fake;
  fake.smbios->table = table;
  return SectionText(writer, fake.platform);
}

std::string RenderHardwareSectionFromDump(SectionWriter writer, const std::string& dump_path) {
  return RenderHardwareSection(writer, SmbiosTable{ReadSmbiosDumpFile(dump_path)});
}

std::vector<std::string> SmbiosFixtureNames() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(DataDir() + "/smbios")) {
    if (entry.path().extension() == ".smbios") names.push_back(entry.path().stem().string());
  }
  // Directory iteration has no defined order; sorting keeps the sequence of fixtures the same on
  // every machine.
  std::sort(names.begin(), names.end());
  return names;
}

std::string SmbiosFixturePath(const std::string& name) { return DataDir() + "/smbios/" + name + ".smbios"; }

std::string DmidecodeTextPath(const std::string& name) { return DataDir() + "/smbios/" + name + ".dmidecode.txt"; }

std::string GoldenPath(const std::string& fixture, const std::string& name) {
  return DataDir() + "/golden/" + fixture + "/" + name + ".txt";
}

void ExpectMatchesGolden(const std::string& rendered, const std::string& fixture, const std::string& name) {
  const std::string path = GoldenPath(fixture, name);
  const bool exists = std::filesystem::exists(path);
  // `exists` is kept apart from the text, so that an empty rendering does not pass as equal to an
  // absent file.
  const std::string expected = exists ? ReadFile(path) : std::string();
  if (exists && expected == rendered) return;
  if (UpdatingGoldens()) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WriteFile(path, rendered);
    ADD_FAILURE() << "rewrote " << path << ": review the change (git diff) before committing it";
    return;
  }
  // Reached with an absent file only when not updating. ASSERT_TRUE returns from this function
  // alone; the calling test goes on.
  ASSERT_TRUE(exists) << "no expected file " << path;
  // Point at the first line that differs.
  const std::vector<std::string> want = SplitCrLf(expected);
  const std::vector<std::string> got = SplitCrLf(rendered);
  size_t line = 0;
  while (line < want.size() && line < got.size() && want[line] == got[line]) ++line;
  ADD_FAILURE() << fixture << " " << name << ": first difference at line " << line + 1
                << "\n  expected: " << (line < want.size() ? want[line] : "<end>")
                << "\n  actual:   " << (line < got.size() ? got[line] : "<end>");
}

SmbiosTableBuilder& SmbiosTableBuilder::Add(uint8_t type, uint16_t handle, const std::vector<uint8_t>& formatted,
                                            const std::vector<std::string>& strings) {
  std::vector<uint8_t>& d = table_.raw.SMBIOSTableData;
  d.push_back(type);
  // The length covers the 4-byte header and the formatted area but not the strings. It is one
  // byte, so `formatted` may hold at most 251 bytes. Two bytes {1, 2} give length 6.
  d.push_back(static_cast<uint8_t>(4 + formatted.size()));
  d.push_back(static_cast<uint8_t>(handle & 0xFF));
  d.push_back(static_cast<uint8_t>(handle >> 8));
  d.insert(d.end(), formatted.begin(), formatted.end());
  for (const std::string& s : strings) {
    d.insert(d.end(), s.begin(), s.end());
    d.push_back(0);
  }
  // A string-set ends with two zero bytes. With strings, the last string's own terminator is the
  // first of them; without strings, it has to be added here.
  if (strings.empty()) d.push_back(0);
  d.push_back(0);
  return *this;
}

SmbiosTableBuilder& SmbiosTableBuilder::AddRaw(const std::vector<uint8_t>& bytes) {
  table_.raw.SMBIOSTableData.insert(table_.raw.SMBIOSTableData.end(), bytes.begin(), bytes.end());
  return *this;
}

}  // namespace korvane::testing
