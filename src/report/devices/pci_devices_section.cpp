/*
 * Writes each PCI device as one entry, with the identification lines taken from the writer shared
 * with graphics adapters.
 */
#include "report/devices/device_lines.h"
#include "report/devices/device_sections.h"
#include "report/devices/pci_fields.h"

namespace korvane {

void WritePciDevices(ReportContext& ctx) {
  ReportBody body = ctx.Body();
  WriteDeviceList(body, ctx.platform.pci_devices->PciDevices(), "devices", [&body](const PciDevice& device) {
    DeviceLines lines(body);
    lines.Text("address", "Address: ", device.address);
    WritePciIdentity(lines, device.ids, device.names);
    lines.Text("driver", "Driver: ", device.driver);
    lines.Text("description", "Description: ", device.description);
    // Kept in a named variable so that it lives until the lambda returns; the unnamed IDs are
    // written while it exists.
    const auto ids = body.List("hardware_ids");
    for (const std::string& id : device.hardware_ids) body.Text(kUnnamed, "Hardware ID: ", id);
  });
}

}  // namespace korvane
