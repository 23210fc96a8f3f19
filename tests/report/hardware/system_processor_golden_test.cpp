// The BIOS, system, board, enclosure and processor sections of every real
// table, compared with reviewed expected reports.

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "report/hardware/golden_support.h"
#include "report/hardware/hardware_sections.h"

namespace korvane {
namespace {

// The name goes along with the function pointer because the pointer cannot say what it is:
// MatchesReviewedReport passes it to ExpectMatchesGolden, and it also ends the name of the test.
struct NamedWriter {
  const char* name;
  testing::SectionWriter writer;
};

constexpr NamedWriter kWriters[] = {
    {"GetSystemInfo", &GetSystemInfo}, {"GetBaseBoardInfo", &GetBaseBoardInfo}, {"GetEnclosureInfo", &GetEnclosureInfo},
    {"GetBIOSInfo", &GetBIOSInfo},     {"GetProcessorInfo", &GetProcessorInfo},
};

class SystemProcessorGoldenTest : public ::testing::TestWithParam<std::tuple<std::string, NamedWriter>> {};

// Runs once for each pair of fixture name and kWriters entry, so one more writer adds as many
// tests as there are fixtures.
TEST_P(SystemProcessorGoldenTest, MatchesReviewedReport) {
  const auto& [fixture, writer] = GetParam();
  const std::string rendered =
      testing::RenderHardwareSectionFromDump(writer.writer, testing::SmbiosFixturePath(fixture));
  testing::ExpectMatchesGolden(rendered, fixture, writer.name);
}

INSTANTIATE_TEST_SUITE_P(RealTables, SystemProcessorGoldenTest,
                         ::testing::Combine(::testing::ValuesIn(testing::SmbiosFixtureNames()),
                                            ::testing::ValuesIn(kWriters)),
                         [](const auto& info) {
                           std::string name = std::get<0>(info.param) + "_" + std::get<1>(info.param).name;
                           // gtest allows only letters, digits and underscores in a parameter
                           // name: vm-hyperv-broken with GetBIOSInfo becomes
                           // vm_hyperv_broken_GetBIOSInfo. Fixture names that differ only in '-'
                           // against '_' would clash here.
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace korvane
