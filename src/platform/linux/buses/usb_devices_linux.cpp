/*
 * Lists the USB devices found in a sysfs folder, each with its descriptor values, names, driver
 * and interfaces. The folder holds devices and interfaces side by side; UsbDevices separates them
 * by the colon in interface names, orders the devices by port, and ReadDevice then picks its own
 * interfaces out of the full entry list. The small readers return unset for a value that is
 * missing or out of range, so one bad file does not drop the device. The ID database is optional
 * and is passed down to whatever looks up a name.
 */
#include "platform/linux/buses/usb_devices_linux.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <limits>

#include "platform/linux/buses/id_database_linux.h"
#include "platform/linux/support/files_linux.h"
#include "platform/linux/support/sysfs_values_linux.h"

namespace korvane {
namespace {

// Bus number, then the ports from the root; a root hub ("usbN") has none
// and comes first on its bus.
std::vector<unsigned> PortOrderKey(const std::string& path) {
  // "1-10.2" becomes {1, 10, 2} and "usb1" becomes {1}. Comparing numbers puts "1-2" before
  // "1-10", which text order would not, and a shorter key sorts before the longer ones it begins,
  // so a hub precedes the devices behind it.
  std::vector<unsigned> key;
  std::string_view rest(path);
  if (rest.starts_with("usb")) rest.remove_prefix(3);
  while (!rest.empty()) {
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    // Text that is not a number ends the key, keeping the parts read so far.
    if (ec != std::errc()) break;
    key.push_back(value);
    rest.remove_prefix(static_cast<size_t>(end - rest.data()));
    if (!rest.empty()) rest.remove_prefix(1);  // "-" or "."
  }
  return key;
}

// The target type sets the limit: 0x100 read as uint8_t is unset, not 0.
template <typename Narrow>
std::optional<Narrow> Hex(const std::string& path) {
  const std::optional<uint64_t> value = ReadSysfsHex(path);
  if (!value || *value > std::numeric_limits<Narrow>::max()) return std::nullopt;
  return static_cast<Narrow>(*value);
}

std::optional<uint32_t> Decimal(const std::string& path) {
  const std::optional<uint64_t> value = ReadSysfsUnsigned(path);
  if (!value || *value > UINT32_MAX) return std::nullopt;
  return static_cast<uint32_t>(*value);
}

std::optional<std::string> ClassName(const std::optional<IdDatabase>& db, std::optional<uint8_t> code) {
  if (!db || !code) return std::nullopt;
  // Class codes are top-level keys with a "C " prefix, so code 0x03 is looked up as "C 03".
  return db->Name({"C " + HexKey(*code, 2)});
}

UsbInterface ReadInterface(const std::string& folder, const std::optional<IdDatabase>& db) {
  UsbInterface interface;
  interface.number = Hex<uint8_t>(folder + "/bInterfaceNumber");
  interface.interface_class = Hex<uint8_t>(folder + "/bInterfaceClass");
  interface.subclass = Hex<uint8_t>(folder + "/bInterfaceSubClass");
  interface.protocol = Hex<uint8_t>(folder + "/bInterfaceProtocol");
  interface.class_name = ClassName(db, interface.interface_class);
  interface.driver = ReadLinkName(folder + "/driver");
  return interface;
}

UsbDevice ReadDevice(const std::string& devices_folder, const std::string& name,
                     const std::vector<std::string>& entries, const std::optional<IdDatabase>& db) {
  const std::string folder = devices_folder + "/" + name;
  UsbDevice device;
  device.port_path = name;
  // The bus and device numbers are read as decimal, unlike the ids and class codes, which are
  // hexadecimal.
  device.bus_number = Decimal(folder + "/busnum");
  device.device_number = Decimal(folder + "/devnum");
  device.vendor_id = Hex<uint16_t>(folder + "/idVendor");
  device.product_id = Hex<uint16_t>(folder + "/idProduct");
  device.device_release = Hex<uint16_t>(folder + "/bcdDevice");
  device.manufacturer = ReadSysfsText(folder + "/manufacturer");
  device.product = ReadSysfsText(folder + "/product");
  device.serial = ReadSysfsText(folder + "/serial");
  if (const auto speed = ReadSysfsText(folder + "/speed")) {
    double mbps = 0;
    const auto [end, ec] = std::from_chars(speed->data(), speed->data() + speed->size(), mbps);
    // The speed can be a fraction such as 1.5, hence the double. It is kept only when the number
    // fills the whole text and is above zero.
    if (ec == std::errc() && end == speed->data() + speed->size() && mbps > 0) device.speed_mbps = mbps;
  }
  device.usb_version = ReadSysfsText(folder + "/version");
  device.device_class = Hex<uint8_t>(folder + "/bDeviceClass");
  device.device_subclass = Hex<uint8_t>(folder + "/bDeviceSubClass");
  device.device_protocol = Hex<uint8_t>(folder + "/bDeviceProtocol");
  device.class_name = ClassName(db, device.device_class);
  device.driver = ReadLinkName(folder + "/driver");
  if (db && device.vendor_id) {
    const std::string vendor = HexKey(*device.vendor_id);
    device.vendor_name = db->Name({vendor});
    // A product id has meaning only under its vendor, so both keys are needed. These names are
    // kept apart from the texts the device gives itself.
    if (device.product_id) device.product_name = db->Name({vendor, HexKey(*device.product_id)});
  }
  // Its interfaces are the entries "<name>:<configuration>.<interface>".
  const std::string interface_prefix = name + ":";
  for (const std::string& entry : entries) {
    // The colon in the prefix keeps "1-1" from claiming "1-10:1.0" or "1-1.2:1.0", which belong to
    // other devices.
    if (entry.starts_with(interface_prefix)) {
      device.interfaces.push_back(ReadInterface(std::string(devices_folder).append("/").append(entry), db));
    }
  }
  return device;
}

}  // namespace

std::vector<std::string> DefaultUsbIdsPaths() { return {"/usr/share/misc/usb.ids", "/usr/share/hwdata/usb.ids"}; }

bool UsbPortPathBefore(const std::string& a, const std::string& b) { return PortOrderKey(a) < PortOrderKey(b); }

DeviceList<UsbDevice> LinuxUsbDeviceSource::UsbDevices() const {
  DeviceList<UsbDevice> list;
  std::error_code ec;
  // The list's default state already says not available, so it is returned as it is.
  if (!std::filesystem::is_directory(devices_folder_, ec)) return list;  // no USB: not available
  list.state = DeviceListState::kListed;
  std::vector<std::string> entries = DirectoryNames(devices_folder_);
  // ReadDevice goes through the entries in this order, so each device's interfaces come out sorted
  // by name.
  std::sort(entries.begin(), entries.end());
  std::vector<std::string> devices;
  for (const std::string& entry : entries) {
    if (entry.find(':') == std::string::npos) devices.push_back(entry);
  }
  std::sort(devices.begin(), devices.end(), UsbPortPathBefore);
  // With no devices there is nothing to name, so the database file is not read.
  const std::optional<IdDatabase> db = devices.empty() ? std::nullopt : IdDatabase::Load(usb_ids_paths_);
  for (const std::string& name : devices) {
    list.items.push_back(ReadDevice(devices_folder_, name, entries, db));
  }
  return list;
}

}  // namespace korvane
