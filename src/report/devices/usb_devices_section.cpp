/*
 * Writes each USB device with its codes, names and strings, followed by a nested list of its
 * interfaces. WriteUsbDevices walks the devices, WriteDevice writes one of them, and
 * WriteInterface adds a record for each interface. Optional codes are widened on the way to one
 * type, and absent ones stay absent.
 */
#include "report/devices/device_lines.h"
#include "report/devices/device_sections.h"

namespace korvane {
namespace {

std::optional<uint32_t> Wide(std::optional<uint16_t> id) { return id ? std::optional<uint32_t>(*id) : std::nullopt; }
// Takes the 8-bit class, subclass and protocol codes, which are written with two digits; the
// 16-bit IDs go through the overload above and get four.
std::optional<uint32_t> Wide(std::optional<uint8_t> code) {
  return code ? std::optional<uint32_t>(*code) : std::nullopt;
}

void WriteInterface(ReportBody& body, const UsbInterface& interface) {
  // The record is declared before the lines, so it outlives them and closes last.
  const auto record = body.Record();
  DeviceLines lines(body);
  lines.Number("number", "  Interface: ", interface.number);
  lines.Coded("class", "class_code", "  Class: ", interface.class_name, Wide(interface.interface_class), 2);
  lines.Hex("subclass", "  Subclass: ", Wide(interface.subclass), 2);
  lines.Hex("protocol", "  Protocol: ", Wide(interface.protocol), 2);
  lines.Text("driver", "  Driver: ", interface.driver);
}

void WriteDevice(ReportBody& body, const UsbDevice& device) {
  DeviceLines lines(body);
  lines.Text("port_path", "Port Path: ", device.port_path);
  lines.Number("bus_number", "Bus: ", device.bus_number);
  lines.Number("device_number", "Device Number: ", device.device_number);
  lines.Coded("vendor_name", "vendor_id", "Vendor: ", device.vendor_name, Wide(device.vendor_id), 4);
  lines.Coded("product_name", "product_id", "Product: ", device.product_name, Wide(device.product_id), 4);
  lines.Hex("device_release", "Device Release: ", Wide(device.device_release), 4);
  lines.Text("manufacturer", "Manufacturer String: ", device.manufacturer);
  lines.Text("product", "Product String: ", device.product);
  lines.Text("serial", "Serial Number: ", device.serial, kIdentifying);
  // Low speed needs its decimal: 1.5 is written with one, while 12 and 480 get none. The test for
  // a value comes first, so an absent speed is never dereferenced.
  lines.Real("speed_mbps", "Speed: ", device.speed_mbps, device.speed_mbps && *device.speed_mbps < 10 ? 1 : 0,
             "Mbit/s");
  lines.Text("usb_version", "USB Version: ", device.usb_version);
  // In USB, a device class of 00 means that the class is given by each interface, so the list
  // below may tell more.
  lines.Coded("class", "class_code", "Class: ", device.class_name, Wide(device.device_class), 2);
  lines.Hex("subclass", "Subclass: ", Wide(device.device_subclass), 2);
  lines.Hex("protocol", "Protocol: ", Wide(device.device_protocol), 2);
  lines.Text("driver", "Driver: ", device.driver);
  // The list must stay alive during the loop, since every interface opens its record inside it.
  const auto interfaces = body.List("interfaces");
  for (const UsbInterface& interface : device.interfaces) WriteInterface(body, interface);
}

}  // namespace

void WriteUsbDevices(ReportContext& ctx) {
  ReportBody body = ctx.Body();
  WriteDeviceList(body, ctx.platform.usb_devices->UsbDevices(), "devices",
                  [&body](const UsbDevice& device) { WriteDevice(body, device); });
}

}  // namespace korvane
