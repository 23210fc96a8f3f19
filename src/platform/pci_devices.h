#pragma once
// The functions on the PCI buses, with the names the system's ID databases
// give them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/device_list.h"

namespace korvane {

// The identification registers of one PCI function, as the function holds
// them; each unset when the system does not tell it.
struct PciIds {
  std::optional<uint16_t> vendor_id;
  std::optional<uint16_t> device_id;
  std::optional<uint16_t> subsystem_vendor_id;
  std::optional<uint16_t> subsystem_device_id;
  std::optional<uint8_t> revision;
  // The 24-bit class code: base class << 16 | subclass << 8 | programming
  // interface.
  std::optional<uint32_t> class_code;
};

// The names an ID database has for those registers (Linux: udev's hardware
// database or pci.ids); each unset when no installed database names it.
struct PciNames {
  std::optional<std::string> vendor;
  std::optional<std::string> device;
  std::optional<std::string> subsystem_vendor;
  std::optional<std::string> subsystem_device;
  // The name of the class code's subclass, else of its base class ("SATA
  // controller", "VGA compatible controller"), as lspci names the class.
  std::optional<std::string> class_name;
  // The programming interface's name ("AHCI 1.0"); unset when the database
  // has none for it.
  std::optional<std::string> interface_name;
};

struct PciDevice {
  // The domain:bus:device.function address in lower-case hexadecimal,
  // "0000:00:1f.2"; Windows: the same, from the device's location.
  std::string address;
  PciIds ids;
  PciNames names;
  std::optional<std::string> driver;  // the bound kernel driver ("ahci"); unset when none
  // Windows: the device's hardware ids ("PCI\VEN_8086&DEV_A102&...") and the
  // description the driver's INF gives it; empty/unset on Linux.
  std::vector<std::string> hardware_ids;
  std::optional<std::string> description;
};

class PciDeviceSource {
 public:
  virtual ~PciDeviceSource() = default;
  // Every function, in address order.
  virtual DeviceList<PciDevice> PciDevices() const { return {}; }
};

}  // namespace korvane
