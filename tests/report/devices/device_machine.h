#pragma once
// A machine with one of each kind of device the extra sections list: NVMe,
// SATA and USB disks (health read, refused, not supported), two graphics
// adapters, two monitors (real EDIDs of the test data, one output without
// a monitor), PCI functions, USB devices, hwmon inputs and a worn battery.

#include <string>
#include <vector>

#include "fakes/fake_platform.h"

namespace korvane::testing {

void AddDevices(FakePlatform& fake);

// Every identifying value AddDevices gives (serials, WWNs): none may be left
// in a redacted report.
const std::vector<std::string>& DeviceIdentifyingValues();

std::vector<uint8_t> EdidFixtureBytes(const std::string& name);

}  // namespace korvane::testing
