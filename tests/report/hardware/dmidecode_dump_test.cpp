// Dumps shared with dmidecode: a dump made by dmidecode --dump-bin gives the
// same report as this program's own dump of the same table, and a dump saved
// in dmidecode's format is one that dmidecode --from-dump reads.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "fakes/test_support.h"
#include "report/hardware/golden_support.h"
#include "report/hardware/hardware_sections.h"
#include "smbios/smbios_dump_file.h"
#include "smbios/smbios_reader.h"

namespace korvane {
namespace {

constexpr testing::SectionWriter kAllWriters[] = {
    &GetSystemInfo,        &GetBaseBoardInfo,       &GetEnclosureInfo,      &GetBIOSInfo,          &GetProcessorInfo,
    &GetMemoryDeviceInfo,  &GetMemDeviceMappedInfo, &GetPointingDeviceInfo, &GetPortConnectorInfo, &GetSystemSlotInfo,
    &GetOnBoardSystemInfo, &GetCoolingDeviceInfo,   &GetTempProbeInfo,      &GetBatteryInfo,
};

std::string FixtureFile(const std::string& name) { return testing::SmbiosFixturePath(name); }

std::vector<std::string> FixturesWithDmidecodeDumps() {
  std::vector<std::string> names;
  for (const std::string& name : testing::SmbiosFixtureNames()) {
    const std::string smbios = FixtureFile(name);
    const std::string bin = smbios.substr(0, smbios.size() - 7) + ".dmidecode.bin";
    if (std::filesystem::exists(bin)) names.push_back(name);
  }
  return names;
}

std::string DmidecodeDumpOf(const std::string& name) {
  const std::string smbios = FixtureFile(name);
  return smbios.substr(0, smbios.size() - 7) + ".dmidecode.bin";
}

TEST(DmidecodeDumpTest, ReportFromADmidecodeDumpEqualsTheReportFromTheOwnDump) {
  const std::vector<std::string> names = FixturesWithDmidecodeDumps();
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    for (testing::SectionWriter writer : kAllWriters) {
      EXPECT_EQ(testing::RenderHardwareSectionFromDump(writer, DmidecodeDumpOf(name)),
                testing::RenderHardwareSectionFromDump(writer, FixtureFile(name)))
          << name;
    }
  }
}

TEST(DmidecodeDumpTest, SavedInDmidecodeFormatReadsBackTheSameTable) {
  testing::TempDir dir;
  for (const std::string& name : testing::SmbiosFixtureNames()) {
    const TSmbiosReader own(FixtureFile(name));
    const std::string path = dir.File(name + ".bin");
    own.SaveToFile(path, SmbiosDumpFormat::kDmidecode);
    const TRawSMBIOSData back = ReadSmbiosDumpFile(path);
    EXPECT_EQ(back.SMBIOSTableData, own.RawSMBIOSData().SMBIOSTableData) << name;
    EXPECT_EQ(back.SMBIOSMajorVersion, own.RawSMBIOSData().SMBIOSMajorVersion) << name;
    EXPECT_EQ(back.SMBIOSMinorVersion, own.RawSMBIOSData().SMBIOSMinorVersion) << name;
  }
}

#ifndef _WIN32
// dmidecode's whole output for a dump, without its line naming the file and
// without the third part of a 3.x version (the docrev, which a table read
// from the system or this program's dump does not keep).
std::string Dmidecode(const std::string& dump) {
  std::string output;
  std::FILE* pipe = ::popen(("dmidecode --from-dump '" + dump + "' 2>&1").c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[4096];
  for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, got);
  ::pclose(pipe);
  const size_t line = output.find("Reading SMBIOS/DMI data from file");
  if (line != std::string::npos) output.erase(line, output.find('\n', line) + 1 - line);
  return std::regex_replace(output, std::regex(R"(SMBIOS (\d+\.\d+)\.\d+ present)"), "SMBIOS $1 present");
}

TEST(DmidecodeDumpTest, DmidecodeReadsTheSavedDumpLikeItsOwn) {
  if (std::system("dmidecode --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "dmidecode is not installed";
  testing::TempDir dir;
  const std::vector<std::string> names = FixturesWithDmidecodeDumps();
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    const std::string path = dir.File(name + ".bin");
    TSmbiosReader(FixtureFile(name)).SaveToFile(path, SmbiosDumpFormat::kDmidecode);
    const std::string ours = Dmidecode(path);
    EXPECT_NE(ours.find("Handle 0x"), std::string::npos) << name << ":\n" << ours.substr(0, 400);
    const std::string theirs = Dmidecode(DmidecodeDumpOf(name));
    // The first line that differs, rather than two whole outputs.
    size_t line = 0;
    while (line < ours.size() && line < theirs.size()) {
      const size_t end = ours.find('\n', line);
      if (end == std::string::npos || ours.compare(line, end - line + 1, theirs, line, end - line + 1) != 0) break;
      line = end + 1;
    }
    EXPECT_EQ(ours.substr(line, 200), theirs.substr(line, 200)) << name;
  }
}
#endif

}  // namespace
}  // namespace korvane
