/*
 * Checks the exact text of the BIOS, CPU and memory sections of the report. The fixture tests fill
 * fields of a fake platform, pass one section writer to Run and compare the returned lines in
 * order, so a changed label, value or position fails. Whatever a test needs must be in the fake
 * before Run is called. Date reading and frequency rounding are plain functions and are tested
 * straight from tables of input and result.
 */
#include <gtest/gtest.h>

#include "fakes/fake_platform.h"
#include "report/section_lines.h"
#include "report/format/bios_date.h"
#include "report/sections/cpu_memory_sections.h"
#include "report/sections/cpu_vendor.h"
#include "report/format/regional_settings.h"

namespace korvane {
namespace {

using testing::FakePlatform;
using testing::ScopedReportEnvironment;

// The test framework builds a new fixture object for each test, so values put into fake_ do not
// carry over to the next test. Within one test they stay until overwritten, which matters in the
// loops below.
class SummarySectionTest : public ::testing::Test {
 protected:
  // The BIOS date is printed with the locale's short date format. Fixing it here is what makes 15
  // June 2009 come out as "15.06.2009" in the expected lines.
  void SetUp() override { fake_.locale->regional.short_date_format = "%d.%m.%Y"; }

  // A plain function pointer is taken, so a writer with captured state cannot be passed. The
  // writer reads the fake at the time of the call, and calling Run again after changing the fake
  // gives fresh lines.
  std::vector<std::string> Run(void (*writer)(ReportContext&)) { return testing::SectionLines(writer, fake_.platform); }

  // In ISO-8859-1 the single byte E9 is a complete letter. In UTF-8 the same byte followed by "t"
  // would be an invalid sequence, so the vendor name in the first test depends on this choice.
  ScopedReportEnvironment env_{"ISO-8859-1"};
  FakePlatform fake_;
};

// The vendor's E9 bytes must reach the line unchanged. No BIOS name is set, yet its line still
// appears with an empty value, so the position of the date line does not depend on which values
// are known.
TEST_F(SummarySectionTest, BiosLinesKeepFirmwareBytes) {
  auto& fw = fake_.identity->firmware;
  // A hex escape takes in every hex digit that follows it. This text works because "t" and the
  // space are not hex digits; a letter from a to f right after the escape would become part of the
  // number.
  fw.bios_vendor = "Soci\xE9t\xE9 BIOS";
  fw.system_manufacturer = "ACME";
  fw.system_product_name = "Box 9";
  // Read as month, day, two-digit year, then printed through the format from SetUp: 06/15/09
  // becomes 15.06.2009.
  fw.bios_date = "06/15/09";
  EXPECT_EQ(Run(WriteBiosSummaryLines), (std::vector<std::string>{
                                            "BIOS Vendor: Soci\xE9t\xE9 BIOS",
                                            "System Manufacturer: ACME",
                                            "System Product Name: Box 9",
                                            "BIOS Name: ",
                                            "BIOS Date: 15.06.2009",
                                        }));
}

// With nothing set, no line is dropped. The empty date text reads as kDayZero, which prints as
// 30.12.1899, so an unknown date shows up as that day and not as an empty value.
TEST_F(SummarySectionTest, MissingFirmwareValuesGiveEmptyTextsAndDayZero) {
  EXPECT_EQ(Run(WriteBiosSummaryLines), (std::vector<std::string>{
                                            "BIOS Vendor: ",
                                            "System Manufacturer: ",
                                            "System Product Name: ",
                                            "BIOS Name: ",
                                            "BIOS Date: 30.12.1899",
                                        }));
}

// Month/day/year is tried first, so " 1/2/2003 " is the second of January. Only when that is no
// real date does year/month/day get its turn: 99 cannot be a month, so "99/12/31" is read with 99
// as the year. "13/40/09" fails both ways and gives kDayZero, as do a wrong number of parts, other
// separators and 29 February in a common year.
TEST(BiosDateTest, ReadsMonthDayYearThenYearMonthDay) {
  const struct {
    const char* text;
    CivilDate date;
  } cases[] = {
      {"06/15/09", {2009, 6, 15}},   {"06/15/2009", {2009, 6, 15}},
      {"2009/06/15", {2009, 6, 15}}, {" 1/2/2003 ", {2003, 1, 2}},
      {"02/29/2024", {2024, 2, 29}}, {"02/29/2023", kDayZero},
      {"13/40/09", kDayZero},        {"", kDayZero},
      {"06-15-2009", kDayZero},      {"06/15", kDayZero},
      {"06/15/2009/1", kDayZero},    {"00/00/00", kDayZero},
      {"123456/1/1", kDayZero},      {"99/12/31", {2099, 12, 31}},
  };
  for (const auto& c : cases) {
    // Two-digit years land in the century of the year passed in: with 2026, 09 gives 2009 and 99
    // gives 2099. The fixed argument keeps the results independent of the day the test runs.
    const CivilDate date = ReadBiosDate(c.text, 2026);
    // Year, month and day are compared one by one, so a failure names the part that differs. The
    // quotes in the message make an empty text or outer spaces visible.
    EXPECT_EQ(date.year, c.date.year) << "'" << c.text << "'";
    EXPECT_EQ(date.month, c.date.month) << "'" << c.text << "'";
    EXPECT_EQ(date.day, c.date.day) << "'" << c.text << "'";
  }
}

// A complete description that tests use as a base, changing only the fields they are about.
CpuDescription IntelDescription() {
  CpuDescription cpu;
  cpu.vendor_id = "GenuineIntel";
  cpu.name = "Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz";
  cpu.identifier = "x86_64 Family 6 Model 158 Stepping 10";
  cpu.architecture = CpuArchitecture::kX64;
  cpu.family = 6;
  cpu.model = 158;
  cpu.stepping = 10;
  cpu.processor_count = 12;
  cpu.physical_cores = 6;
  cpu.logical_cores = 12;
  // Printed twice: as it is in the raw line, and rounded in the normal line, where 3192 becomes
  // 3190.
  cpu.raw_frequency_mhz = 3192;
  return cpu;
}

// Type and manufacturer are both derived from the vendor ID "GenuineIntel"; the name is printed as
// given and is not used for them here.
TEST_F(SummarySectionTest, CpuInfoLinesInOrder) {
  fake_.cpu->description = IntelDescription();
  EXPECT_EQ(Run(WriteCpuInfoLines), (std::vector<std::string>{
                                        "CPU Type: Intel",
                                        "CPU Name: Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz",
                                        "CPU Identifier: x86_64 Family 6 Model 158 Stepping 10",
                                        "CPU Vendor ID: GenuineIntel",
                                        "CPU Manufacturer: Intel",
                                        "CPU Architecture: X64",
                                        "CPU Family: 6",
                                        "CPU Model: 158",
                                        "CPU Processors Count: 12",
                                        "CPU Physical Cores: 6",
                                        "CPU Logical Cores: 12",
                                        "CPU Stepping: 10",
                                        "CPU Normal Frequency: 3190",
                                        "CPU Raw Frequency: 3192",
                                    }));
}

// For "CentaurHauls" the type line is left out altogether, so the name line comes first and the
// section has 13 lines where the other vendors have 14. An empty vendor ID still gets a type line,
// with "Unknown".
TEST_F(SummarySectionTest, CpuTypeLineDependsOnTheVendor) {
  const struct {
    const char* vendor_id;
    CpuArchitecture architecture;
    std::vector<std::string> first_lines;
  } cases[] = {
      {"CentaurHauls", CpuArchitecture::kX86, {"CPU Name: Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz"}},
      {"AuthenticAMD", CpuArchitecture::kX64, {"CPU Type: AMD"}},
      {"CyrixInstead", CpuArchitecture::kX86, {"CPU Type: Cyrix"}},
      {"GenuineTMx86", CpuArchitecture::kX86, {"CPU Type: Crusoe"}},
      {"", CpuArchitecture::kOther, {"CPU Type: Unknown"}},
  };
  for (const auto& c : cases) {
    // Starting from the full description in every round keeps one row's changes out of the next.
    // It is also why the first line expected for "CentaurHauls" carries the Intel name: only
    // vendor ID and architecture are replaced.
    fake_.cpu->description = IntelDescription();
    fake_.cpu->description.vendor_id = c.vendor_id;
    fake_.cpu->description.architecture = c.architecture;
    const std::vector<std::string> lines = Run(WriteCpuInfoLines);
    // Stops the test here if there are no lines, since lines[0] below would read outside an empty
    // vector.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], c.first_lines[0]) << c.vendor_id;
    // rfind with position 0 can match only at the start, so this is a prefix test. A row that
    // expects a type line needs 14 lines, the other one 13.
    EXPECT_EQ(lines.size(), c.first_lines[0].rfind("CPU Type: ", 0) == 0 ? 14u : 13u) << c.vendor_id;
  }
  // The description still holds the last row, so the architecture is kOther and prints as
  // "Unknown". Without a type line the later lines move up by one, which puts the manufacturer at
  // index 3 and the architecture at 4.
  fake_.cpu->description.vendor_id = "CentaurHauls";
  const std::vector<std::string> via = Run(WriteCpuInfoLines);
  EXPECT_EQ(via[3], "CPU Manufacturer: VIA");
  EXPECT_EQ(via[4], "CPU Architecture: Unknown");
}

// The last two digits go to the nearest of a set of endings such as 00, 20, 33, 50, 60, 66 and 90,
// and a tie goes up: 10 lies midway between 0 and 20 and gives 20, 2663 lies midway between 2660
// and 2666 and gives 2666. Rounding up can carry into the hundreds, as 2395 to 2400 and 999 to
// 1000.
TEST(CpuVendorTest, NormalFrequencyRoundsToTheUsualEndings) {
  const struct {
    uint32_t raw, normal;
  } cases[] = {
      {0, 0},       {9, 0},       {10, 20},     {2096, 2100}, {2394, 2390}, {2395, 2400}, {1327, 1333}, {1326, 1320},
      {2663, 2666}, {2658, 2660}, {1541, 1533}, {1542, 1550}, {1540, 1533}, {999, 1000},  {1085, 1090},
  };
  for (const auto& c : cases) EXPECT_EQ(NormalFrequency(c.raw), c.normal) << c.raw;
}

TEST_F(SummarySectionTest, GeneralCpuInfoLinesInOrder) {
  CpuFeatures& f = fake_.cpu->features;
  // True and false mostly alternate in the printed order, so a line that reads its neighbour's
  // flag usually shows the wrong word. Flags not named here keep their default and must print as
  // False.
  f.mmx = f.is_64bits = f.fdiv_ok = f.has_instruction = f.ex_3dnow = true;
  EXPECT_EQ(Run(WriteGeneralCpuInfoLines), (std::vector<std::string>{
                                               "MMX CPU: True",
                                               "ExMMX CPU: False",
                                               "64Bits CPU: True",
                                               "DEP Capable CPU: False",
                                               "FDIV OK CPU: True",
                                               "Hyper Threading CPU: False",
                                               "CPU Has Instruction: True",
                                               "CPU Has ExtendedInfo: False",
                                               "CPU Has CacheInfo: False",
                                               "3DNow: False",
                                               "Ex3DNow: True",
                                           }));
}

// The load is the used share of physical memory: 2 of 8 billion bytes gives 25%. Swap size is
// commit total minus commit available, 2880000000, and its share of the total, 28.8%, is printed
// as 29%.
TEST_F(SummarySectionTest, MemoryInfoLinesWithPercentSignsAndFullAddresses) {
  MemoryStatus& m = fake_.memory->status;
  m.physical_total = 8'000'000'000;
  m.physical_available = 6'000'000'000;
  m.commit_total = 10'000'000'000;     // physical plus 2 GB swap
  m.commit_available = 7'120'000'000;  // available plus 1.12 GB free swap
  m.virtual_total = 140737488347136;
  m.virtual_available = 140737000000000;
  // Prints as 3, the result of a whole division by 1024, where rounding to the nearest would give
  // 4. The other sizes are printed in bytes.
  m.extended_virtual_available = 4095;
  m.min_app_address = 65536;
  // Needs more than 32 bits, so a narrower type on the way to the text would change the printed
  // number.
  m.max_app_address = 140737488351231;
  EXPECT_EQ(Run(WriteMemoryInfoLines), (std::vector<std::string>{
                                           "Memory Load: 25%",
                                           "Total physical Memory: 8000000000",
                                           "Free physical Memory: 6000000000",
                                           "Total Virtual Memory: 140737488347136",
                                           "Free Virtual Memory: 140737000000000",
                                           "Total Page File Memory: 10000000000",
                                           "Free Page File Memory: 7120000000",
                                           "Extended Virtual Memory: 3",
                                           "Swap File Size: 2880000000",
                                           "Swap File Usage: 29%",
                                           "Minimum App Address: 65536",
                                           "Maximum App Address: 140737488351231",
                                       }));
}

// A total of zero must give 0% and not a division by zero. In the last row, multiplying by 100 in
// 64 bits would overflow. That row also shows two kinds of rounding: the load is a hair above 50%
// and prints 50%, while the swap usage is a hair above 75% and goes up to 76%.
TEST_F(SummarySectionTest, MemoryPercentagesAtTheEdges) {
  const struct {
    uint64_t physical_total, physical_available, commit_total, commit_available;
    const char* load;
    const char* usage;
  } cases[] = {
      {0, 0, 0, 0, "Memory Load: 0%", "Swap File Usage: 0%"},
      {100, 100, 100, 100, "Memory Load: 0%", "Swap File Usage: 0%"},
      {100, 0, 100, 0, "Memory Load: 100%", "Swap File Usage: 100%"},
      {UINT64_MAX, UINT64_MAX / 2, UINT64_MAX, UINT64_MAX / 4, "Memory Load: 50%", "Swap File Usage: 76%"},
  };
  for (const auto& c : cases) {
    // Clears the fields the table does not set, so each row starts from the same state.
    fake_.memory->status = MemoryStatus{};
    fake_.memory->status.physical_total = c.physical_total;
    fake_.memory->status.physical_available = c.physical_available;
    fake_.memory->status.commit_total = c.commit_total;
    fake_.memory->status.commit_available = c.commit_available;
    const std::vector<std::string> lines = Run(WriteMemoryInfoLines);
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], c.load);
    EXPECT_EQ(lines[9], c.usage);
  }
}

}  // namespace
}  // namespace korvane
