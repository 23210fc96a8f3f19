#include <gtest/gtest.h>

#include <string>

#include "report/hardware/golden_support.h"
#include "report/hardware/hardware_sections.h"

namespace korvane {
namespace {

// Every real table through the pointing device, battery, cooling device and
// temperature probe sections, against the reviewed expected reports.
TEST(PointingBatteryCoolingGoldenTest, RealTablesMatchTheReviewedReports) {
  const std::pair<testing::SectionWriter, const char*> writers[] = {
      {GetPointingDeviceInfo, "GetPointingDeviceInfo"},
      {GetBatteryInfo, "GetBatteryInfo"},
      {GetCoolingDeviceInfo, "GetCoolingDeviceInfo"},
      {GetTempProbeInfo, "GetTempProbeInfo"},
  };
  const auto fixtures = testing::SmbiosFixtureNames();
  ASSERT_FALSE(fixtures.empty());
  for (const std::string& fixture : fixtures) {
    for (const auto& [writer, name] : writers) {
      testing::ExpectMatchesGolden(testing::RenderHardwareSectionFromDump(writer, testing::SmbiosFixturePath(fixture)),
                                   fixture, name);
    }
  }
}

}  // namespace
}  // namespace korvane
