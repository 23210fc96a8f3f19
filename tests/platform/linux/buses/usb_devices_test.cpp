// USB devices from an injected sysfs tree: a root hub, a hub with a storage
// device behind it, a keyboard; names from a small usb.ids; bus and port
// order.

#include <gtest/gtest.h>

#include <map>

#include "platform/linux/buses/usb_devices_linux.h"
#include "platform/linux/sysfs_tree.h"

namespace korvane {
namespace {

using testing::SysfsTree;

// Vendor 0781 has no products below it, which is how the test gets a device with a known vendor
// name and no product name.
constexpr const char* kUsbIds =
    "046d  Logitech, Inc.\n"
    "\tc31c  Keyboard K120\n"
    "0781  SanDisk Corp.\n"
    "1d6b  Linux Foundation\n"
    "\t0002  2.0 root hub\n"
    "C 00  (Defined at Interface level)\n"
    "C 03  Human Interface Device\n"
    "C 08  Mass Storage\n"
    "C 09  Hub\n";

// Builds a device as the kernel does: the files lie in a folder under the controller, and the bus
// folder holds only a link to it. Interfaces such as 1-2:1.0 are made with the same helper and end
// up beside the devices.
void Device(const SysfsTree& t, const std::string& name, const std::map<std::string, std::string>& files) {
  const std::string folder = "sys/devices/pci0000:00/0000:00:14.0/" + name;
  for (const auto& [file, value] : files) t.Write(std::string(folder).append("/").append(file), value + "\n");
  t.Link("sys/bus/usb/devices/" + name, folder);
}

// Five entries go into the bus folder and three devices must come out, since the two names with a
// colon are interfaces of the device before the colon. Sorted as text, 1-10 would come before 1-2;
// the expected order needs the ports compared as numbers.
TEST(LinuxUsbDeviceSourceTest, ListsDevicesInPortOrderWithNamesAndInterfaces) {
  SysfsTree t;
  t.Write("usb.ids", kUsbIds);
  Device(t, "usb1",
         {{"busnum", "1"},
          {"devnum", "1"},
          {"idVendor", "1d6b"},
          {"idProduct", "0002"},
          {"speed", "480"},
          {"version", " 2.00"},
          {"bDeviceClass", "09"},
          {"product", "xHCI Host Controller"}});
  Device(t, "1-2",
         {{"busnum", "1"},
          {"devnum", "4"},
          {"idVendor", "046d"},
          {"idProduct", "c31c"},
          {"bcdDevice", "6400"},
          {"speed", "1.5"},
          {"bDeviceClass", "00"},
          {"manufacturer", "Logitech"},
          {"product", "USB Keyboard"}});
  Device(t, "1-2:1.0",
         {{"bInterfaceNumber", "00"},
          {"bInterfaceClass", "03"},
          {"bInterfaceSubClass", "01"},
          {"bInterfaceProtocol", "01"}});
  // Placed in the interface's real folder, so the source reaches it through the bus link. The
  // storage device's interface gets no such link and must report no driver.
  t.Link("sys/devices/pci0000:00/0000:00:14.0/1-2:1.0/driver", "sys/bus/usb/drivers/usbhid");
  Device(t, "1-10",
         {{"busnum", "1"},
          {"devnum", "9"},
          {"idVendor", "0781"},
          {"idProduct", "5581"},
          {"speed", "5000"},
          {"serial", "4C530001230330117232"},
          {"bDeviceClass", "00"}});
  // This interface has no bInterfaceNumber file and must be listed all the same.
  Device(t, "1-10:1.0", {{"bInterfaceClass", "08"}, {"bInterfaceSubClass", "06"}, {"bInterfaceProtocol", "50"}});
  const DeviceList<UsbDevice> list =
      LinuxUsbDeviceSource(t.Path("sys/bus/usb/devices"), {t.Path("usb.ids")}).UsbDevices();
  ASSERT_EQ(list.state, DeviceListState::kListed);
  ASSERT_EQ(list.items.size(), 3u);

  const UsbDevice& hub = list.items[0];
  EXPECT_EQ(hub.port_path, "usb1");
  EXPECT_EQ(hub.vendor_name, "Linux Foundation");
  // Two separate values: product_name comes from the ID list, product from the text the device
  // itself reports. Neither replaces the other.
  EXPECT_EQ(hub.product_name, "2.0 root hub");
  EXPECT_EQ(hub.product, "xHCI Host Controller");
  // The file holds " 2.00" with a leading space, which has to be trimmed.
  EXPECT_EQ(hub.usb_version, "2.00");
  EXPECT_EQ(hub.class_name, "Hub");
  EXPECT_EQ(hub.speed_mbps, 480.0);

  const UsbDevice& keyboard = list.items[1];
  EXPECT_EQ(keyboard.port_path, "1-2");
  EXPECT_EQ(keyboard.bus_number, 1u);
  EXPECT_EQ(keyboard.device_number, 4u);
  EXPECT_EQ(keyboard.vendor_id, 0x046D);
  // The release and the ids are hexadecimal text without a prefix, so "6400" is 0x6400, while
  // busnum and devnum are read as decimal.
  EXPECT_EQ(keyboard.device_release, 0x6400);
  EXPECT_EQ(keyboard.product_name, "Keyboard K120");
  EXPECT_EQ(keyboard.manufacturer, "Logitech");
  // Low speed is 1.5 Mbit/s, so the speed cannot be held as an integer.
  EXPECT_EQ(keyboard.speed_mbps, 1.5);
  EXPECT_FALSE(keyboard.serial.has_value());
  ASSERT_EQ(keyboard.interfaces.size(), 1u);
  EXPECT_EQ(keyboard.interfaces[0].interface_class, 0x03);
  EXPECT_EQ(keyboard.interfaces[0].class_name, "Human Interface Device");
  EXPECT_EQ(keyboard.interfaces[0].driver, "usbhid");

  const UsbDevice& stick = list.items[2];
  EXPECT_EQ(stick.port_path, "1-10");  // after 1-2: ports compare as numbers
  EXPECT_EQ(stick.vendor_name, "SanDisk Corp.");
  EXPECT_FALSE(stick.product_name.has_value());
  EXPECT_EQ(stick.serial, "4C530001230330117232");
  ASSERT_EQ(stick.interfaces.size(), 1u);
  EXPECT_FALSE(stick.interfaces[0].driver.has_value());
  EXPECT_EQ(stick.interfaces[0].class_name, "Mass Storage");

  EXPECT_EQ(LinuxUsbDeviceSource(t.Path("none"), {}).UsbDevices().state, DeviceListState::kNotAvailable);
}

// The list is in ascending order: a root hub before its ports, a hub before what hangs behind it
// (1-1 before 1-1.2), port 2 before port 10, and bus 2 before bus 10.
TEST(UsbPortOrderTest, BusThenPortsAsNumbers) {
  const std::vector<std::string> ordered = {"usb1", "1-1", "1-1.2", "1-1.10", "1-2", "usb2", "2-1", "10-1"};
  for (size_t i = 0; i + 1 < ordered.size(); ++i) {
    EXPECT_TRUE(UsbPortPathBefore(ordered[i], ordered[i + 1])) << ordered[i] << " before " << ordered[i + 1];
    // The reverse must be false as well, because sorting needs a strict order.
    EXPECT_FALSE(UsbPortPathBefore(ordered[i + 1], ordered[i])) << ordered[i + 1];
  }
}

}  // namespace
}  // namespace korvane
