#pragma once
// The identification lines PCI functions and graphics adapters share.

#include "platform/pci_devices.h"
#include "report/devices/device_lines.h"

namespace korvane {

// Class, vendor, device, subsystem and revision, each name beside its code.
void WritePciIdentity(DeviceLines& lines, const PciIds& ids, const PciNames& names);

}  // namespace korvane
