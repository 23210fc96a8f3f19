// The version gates of the sections: the table's version text against the
// gate's, compared as text by character codes, as the design has it.

#include <gtest/gtest.h>

#include "smbios/smbios_version_gates.h"

namespace korvane {
namespace {

TEST(SmbiosVersionGatesTest, EachGateOpensAtItsVersionComparedAsText) {
  using G = TSmbiosVersionGate;
  const struct {
    G gate;
    const char* version;
    bool open;
  } cases[] = {
      {G::ProcessorPartStrings, "2.2", false},
      {G::ProcessorPartStrings, "2.3", true},
      {G::SystemSKUAndFamily, "2.3", false},
      {G::SystemSKUAndFamily, "2.4", true},
      {G::ProcessorThreads, "2.4", false},
      {G::ProcessorThreads, "2.5", true},
      {G::SlotSegmentAndBus, "2.5", false},
      {G::SlotSegmentAndBus, "2.6", true},
      {G::MappedExtendedAddresses, "2.6", false},
      {G::MappedExtendedAddresses, "2.7", true},
      {G::MappedExtendedAddresses, "2.8", true},
      {G::MappedExtendedAddresses, "3.0", true},
      {G::CoolingDeviceDescription, "2.6", false},
      {G::CoolingDeviceDescription, "3.5", true},
      // Text, not numbers: "2.10" sorts before "2.7", and so before "2.3".
      {G::MappedExtendedAddresses, "2.10", false},
      {G::ProcessorPartStrings, "2.10", false},
      {G::ProcessorPartStrings, "0.0", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SmbiosVersionOpens(c.version, c.gate), c.open) << c.version << " gate " << static_cast<int>(c.gate);
  }
}

}  // namespace
}  // namespace korvane
