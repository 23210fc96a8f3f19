/*
 * Writes the names and numeric codes that identify a PCI function, in a fixed order, through the
 * line writer the caller passes in.
 */
#include "report/devices/pci_fields.h"

namespace korvane {
namespace {

// An absent ID stays absent, so it can't be mistaken for the real value 0.
std::optional<uint32_t> Wide(std::optional<uint16_t> id) { return id ? std::optional<uint32_t>(*id) : std::nullopt; }

}  // namespace

void WritePciIdentity(DeviceLines& lines, const PciIds& ids, const PciNames& names) {
  // The class code is 24 bits, hence six digits; the 16-bit IDs take four.
  lines.Coded("class", "class_code", "Class: ", names.class_name, ids.class_code, 6);
  lines.Text("interface", "Programming Interface: ", names.interface_name);
  lines.Coded("vendor", "vendor_id", "Vendor: ", names.vendor, Wide(ids.vendor_id), 4);
  lines.Coded("device", "device_id", "Device: ", names.device, Wide(ids.device_id), 4);
  lines.Coded("subsystem_vendor", "subsystem_vendor_id", "Subsystem Vendor: ", names.subsystem_vendor,
              Wide(ids.subsystem_vendor_id), 4);
  lines.Coded("subsystem_device", "subsystem_device_id", "Subsystem Device: ", names.subsystem_device,
              Wide(ids.subsystem_device_id), 4);
  // A revision has no name to stand beside, so its code is written alone.
  lines.Hex("revision", "Revision: ", Wide(ids.revision), 2);
}

}  // namespace korvane
