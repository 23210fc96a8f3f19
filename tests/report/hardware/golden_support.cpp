#include "report/hardware/golden_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "fakes/fake_platform.h"
#include "fakes/test_support.h"
#include "report/section_lines.h"
#include "smbios/smbios_dump_file.h"

namespace korvane::testing {
namespace {

std::string DataDir() { return KORVANE_FIXTURES_DIR; }

}  // namespace

std::string RenderHardwareSection(SectionWriter writer, const SmbiosTable& table, const std::string& code_set) {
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
  std::sort(names.begin(), names.end());
  return names;
}

std::string SmbiosFixturePath(const std::string& name) { return DataDir() + "/smbios/" + name + ".smbios"; }

void ExpectMatchesGolden(const std::string& rendered, const std::string& fixture, const std::string& section) {
  const std::string dir = DataDir() + "/golden/" + fixture;
  const std::string path = dir + "/" + section + ".txt";
  const char* update = std::getenv("KORVANE_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    std::filesystem::create_directories(dir);
    WriteFile(path, rendered);
    return;
  }
  ASSERT_TRUE(std::filesystem::exists(path)) << "no expected file " << path;
  const std::string expected = ReadFile(path);
  if (expected == rendered) return;
  // Point at the first line that differs.
  const std::vector<std::string> want = SplitCrLf(expected);
  const std::vector<std::string> got = SplitCrLf(rendered);
  size_t line = 0;
  while (line < want.size() && line < got.size() && want[line] == got[line]) ++line;
  ADD_FAILURE() << fixture << " " << section << ": first difference at line " << line + 1
                << "\n  expected: " << (line < want.size() ? want[line] : "<end>")
                << "\n  actual:   " << (line < got.size() ? got[line] : "<end>");
}

SmbiosTableBuilder& SmbiosTableBuilder::Add(uint8_t type, uint16_t handle, const std::vector<uint8_t>& formatted,
                                            const std::vector<std::string>& strings) {
  std::vector<uint8_t>& d = table_.raw.SMBIOSTableData;
  d.push_back(type);
  d.push_back(static_cast<uint8_t>(4 + formatted.size()));
  d.push_back(static_cast<uint8_t>(handle & 0xFF));
  d.push_back(static_cast<uint8_t>(handle >> 8));
  d.insert(d.end(), formatted.begin(), formatted.end());
  for (const std::string& s : strings) {
    d.insert(d.end(), s.begin(), s.end());
    d.push_back(0);
  }
  if (strings.empty()) d.push_back(0);
  d.push_back(0);
  return *this;
}

SmbiosTableBuilder& SmbiosTableBuilder::AddRaw(const std::vector<uint8_t>& bytes) {
  table_.raw.SMBIOSTableData.insert(table_.raw.SMBIOSTableData.end(), bytes.begin(), bytes.end());
  return *this;
}

}  // namespace korvane::testing
