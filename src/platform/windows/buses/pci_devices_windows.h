#pragma once
// The PCI functions: every present device of the "PCI" enumerator, its ids
// from its hardware and compatible ids, its place from the bus number and
// address the bus driver gives.

#include <optional>
#include <vector>

#include "platform/pci_devices.h"
#include "platform/windows/support/device_records_windows.h"

namespace korvane {

// One record as a PCI function.
PciDevice PciDeviceFromRecord(const DeviceRecord& record);

class WindowsPciDeviceSource : public PciDeviceSource {
 public:
  explicit WindowsPciDeviceSource(DeviceRecordLister lister = nullptr);
  DeviceList<PciDevice> PciDevices() const override;

 private:
  DeviceRecordLister lister_;
};

}  // namespace korvane
