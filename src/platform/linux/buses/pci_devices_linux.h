#pragma once

#include <string>
#include <vector>

#include "platform/pci_devices.h"

namespace korvane {

class IdDatabase;

// The PCI database files in the order tried: Debian's pci.ids package, then
// hwdata's.
std::vector<std::string> DefaultPciIdsPaths();

// Fills the names of `ids` from the database.
PciNames LookUpPciNames(const IdDatabase& database, const PciIds& ids);

// The ids of one function from its sysfs folder (/sys/bus/pci/devices/<address>).
PciIds ReadPciIds(const std::string& device_folder);

class LinuxPciDeviceSource : public PciDeviceSource {
 public:
  explicit LinuxPciDeviceSource(std::string devices_folder = "/sys/bus/pci/devices",
                                std::vector<std::string> pci_ids_paths = DefaultPciIdsPaths())
      : devices_folder_(std::move(devices_folder)), pci_ids_paths_(std::move(pci_ids_paths)) {}
  DeviceList<PciDevice> PciDevices() const override;

 private:
  std::string devices_folder_;
  std::vector<std::string> pci_ids_paths_;
};

}  // namespace korvane
