/*
 * Lists the graphics adapters, one record each, through WriteDeviceList, with the adapter's values
 * passed to DeviceLines so that missing ones read as unknown.
 */
#include "report/devices/device_lines.h"
#include "report/devices/device_sections.h"
#include "report/devices/pci_fields.h"

namespace korvane {

void WriteGraphicsAdapters(ReportContext& ctx) {
  ReportBody body = ctx.Body();
  WriteDeviceList(body, ctx.platform.graphics->GraphicsAdapters(), "adapters", [&body](const GraphicsAdapter& adapter) {
    DeviceLines lines(body);
    lines.Text("name", "Adapter: ", adapter.name);
    lines.Text("description", "Description: ", adapter.description);
    lines.Text("pci_address", "PCI Address: ", adapter.pci_address);
    // Writes the ids and their names through the same DeviceLines object, so these lines fall
    // between the address and the driver in the same record.
    WritePciIdentity(lines, adapter.ids, adapter.names);
    lines.Text("driver", "Driver: ", adapter.driver);
    lines.Text("driver_version", "Driver Version: ", adapter.driver_version);
    lines.Number("video_memory_bytes", "Video Memory (bytes): ", adapter.video_memory_bytes, Unit::kBytes);
    lines.Flag("boot_adapter", "Boot Adapter: ", adapter.boot_adapter);
  });
}

}  // namespace korvane
