// The product name of the report: the registry says "Windows 10 …" on
// Windows 11 as well.

#include <gtest/gtest.h>

#include "platform/windows/identity/identity_windows.h"

namespace korvane {
namespace {

// Runs a table of registry names through ProductNameForBuild and compares the text shown: 10
// becomes 11 only with major version 10 and a build of at least 22000, so 21999 keeps its name.
TEST(ProductNameTest, WindowsTenBecomesElevenFromBuild22000) {
  const struct {
    const char* name;
    uint32_t major, build;
    const char* shown;
  } cases[] = {
      {"Windows 10 Pro", 10, 22631, "Windows 11 Pro"},
      {"Windows 10 Enterprise LTSC 2024", 10, 26100, "Windows 11 Enterprise LTSC 2024"},
      {"Windows 10", 10, 22000, "Windows 11"},
      {"Windows 10 Pro", 10, 21999, "Windows 10 Pro"},
      {"Windows 10 Pro", 6, 22631, "Windows 10 Pro"},
      {"Windows 100 Pro", 10, 22631, "Windows 100 Pro"},
      {"Windows Server 2022 Datacenter", 10, 20348, "Windows Server 2022 Datacenter"},
      {"Windows 11 Pro", 10, 22631, "Windows 11 Pro"},
      {"", 10, 22631, ""},
  };
  for (const auto& c : cases) {
    OsVersion version;
    version.major = c.major;
    version.build = c.build;
    // A bare prefix match on "Windows 10" would fail on "Windows 100 Pro", and an empty name must
    // stay empty.
    EXPECT_EQ(ProductNameForBuild(c.name, version), c.shown) << c.name << " " << c.build;
  }
}

}  // namespace
}  // namespace korvane
