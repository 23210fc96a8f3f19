#pragma once
// The devices on the USB buses, with the database's names and the device's
// own strings.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/device_list.h"

namespace korvane {

// One interface of a device's active configuration.
struct UsbInterface {
  std::optional<uint8_t> number;
  std::optional<uint8_t> interface_class;
  std::optional<uint8_t> subclass;
  std::optional<uint8_t> protocol;
  std::optional<std::string> class_name;  // from the ID database
  std::optional<std::string> driver;      // the bound driver ("usb-storage"); unset when none
};

struct UsbDevice {
  // The bus and port path as the system names the device: "1-1.4" (bus 1,
  // root port 1, hub port 4), "usb1" for a bus's root hub.
  std::string port_path;
  std::optional<uint32_t> bus_number;
  std::optional<uint32_t> device_number;  // the address on its bus
  std::optional<uint16_t> vendor_id;
  std::optional<uint16_t> product_id;
  std::optional<uint16_t> device_release;  // bcdDevice, binary-coded decimal
  // Names from the ID database (udev's hardware database or usb.ids).
  std::optional<std::string> vendor_name;
  std::optional<std::string> product_name;
  // The device's own string descriptors.
  std::optional<std::string> manufacturer;
  std::optional<std::string> product;
  std::optional<std::string> serial;
  // The negotiated signalling rate in Mbit/s (1.5, 12, 480, 5000, ...).
  std::optional<double> speed_mbps;
  std::optional<std::string> usb_version;  // the device's bcdUSB as text ("2.00")
  // The device descriptor's class; 0 means each interface says its own.
  std::optional<uint8_t> device_class;
  std::optional<uint8_t> device_subclass;
  std::optional<uint8_t> device_protocol;
  std::optional<std::string> class_name;  // the database's name of the device class
  std::optional<std::string> driver;      // the device's own driver ("usb", "hub")
  std::vector<UsbInterface> interfaces;
};

class UsbDeviceSource {
 public:
  virtual ~UsbDeviceSource() = default;
  // Every device, root hubs included, in bus and port order.
  virtual DeviceList<UsbDevice> UsbDevices() const { return {}; }
};

}  // namespace korvane
