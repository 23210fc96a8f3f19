/*
 * Builds the USB device list from device records, folding the records of a composite device's
 * interfaces into their parent. A record with an interface number is set aside, and any other
 * becomes a device at once. When all the devices are known, the set-aside records are attached
 * through their parent's instance id. Interfaces are then sorted by number and devices by port
 * path. A failed listing yields the unreadable state instead of an empty list.
 */
#include "platform/windows/buses/usb_devices_windows.h"

#include <algorithm>
#include <map>
#include <utility>

#include "platform/windows/buses/hardware_ids_windows.h"

namespace korvane {
namespace {

HardwareIdFields FieldsOf(const DeviceRecord& r) {
  std::vector<std::string> ids = r.hardware_ids;
  // Compatible ids come last, so they only fill the fields that the hardware ids leave unset.
  ids.insert(ids.end(), r.compatible_ids.begin(), r.compatible_ids.end());
  return HardwareIdFields(ids);
}

// Where the device sits: the location path ("PCIROOT(0)#PCI(1400)#USBROOT(0)#USB(4)"),
// else the hub and port ("Port_#0004.Hub_#0001"), else the instance id.
std::string PortPath(const DeviceRecord& r) {
  if (!r.location_paths.empty()) return r.location_paths.front();
  return r.location.value_or(r.instance_id);
}

UsbInterface InterfaceFrom(const DeviceRecord& r, const HardwareIdFields& fields) {
  UsbInterface i;
  i.number = fields.Byte(IdField::kInterface);
  i.interface_class = fields.Byte(IdField::kClass);
  i.subclass = fields.Byte(IdField::kSubClass);
  i.protocol = fields.Byte(IdField::kProtocol);
  i.driver = r.service;
  return i;
}

UsbDevice DeviceFrom(const DeviceRecord& r, const HardwareIdFields& fields) {
  UsbDevice d;
  d.port_path = PortPath(r);
  d.vendor_id = fields.Word(IdField::kUsbVendor);
  d.product_id = fields.Word(IdField::kUsbProduct);
  // Only a four-digit revision is taken as the release: REV_1211 becomes 0x1211, binary-coded
  // decimal for 12.11.
  if (const auto rev = fields.Get(IdField::kRevision); rev && rev->digits == 4) {
    d.device_release = static_cast<uint16_t>(rev->value);
  }
  d.product = r.bus_reported_description;
  d.serial = UsbSerialFromInstanceId(r.instance_id);
  d.driver = r.service;
  // A composite device names its own class; any other device's class ids
  // are those of its one interface (or of the device when it sets one).
  if (const auto device_class = fields.Byte(IdField::kDeviceClass)) {
    d.device_class = device_class;
  } else if (fields.Get(IdField::kClass)) {
    // This interface has no number, because records that carry one never reach this function from
    // UsbDevices.
    d.interfaces.push_back(InterfaceFrom(r, fields));
  }
  return d;
}

}  // namespace

std::optional<std::string> UsbSerialFromInstanceId(const std::string& instance_id) {
  const size_t slash = instance_id.rfind('\\');
  // Without a backslash, or with nothing after the last one, there is no final part to read.
  if (slash == std::string::npos || slash + 1 >= instance_id.size()) return std::nullopt;
  std::string last = instance_id.substr(slash + 1);
  if (last.find('&') != std::string::npos) return std::nullopt;
  return last;
}

WindowsUsbDeviceSource::WindowsUsbDeviceSource(DeviceRecordLister lister) : lister_(std::move(lister)) {
  if (!lister_) lister_ = [] { return ListDeviceRecords(DeviceQuery{nullptr, L"USB"}); };
}

DeviceList<UsbDevice> WindowsUsbDeviceSource::UsbDevices() const {
  DeviceList<UsbDevice> list;
  const std::optional<std::vector<DeviceRecord>> records = lister_();
  if (!records) {
    list.state = DeviceListState::kUnreadable;
    return list;
  }
  list.state = DeviceListState::kListed;
  // Indexes are stored rather than pointers because list.items may reallocate as it grows.
  std::map<std::string, size_t> by_instance;  // instance id -> index in list.items
  // The pointers refer to elements of *records, which stays alive and unchanged until the function
  // returns.
  std::vector<std::pair<const DeviceRecord*, HardwareIdFields>> functions;
  for (const DeviceRecord& record : *records) {
    HardwareIdFields fields = FieldsOf(record);
    if (fields.Get(IdField::kInterface)) {
      functions.emplace_back(&record, std::move(fields));
      continue;
    }
    by_instance[record.instance_id] = list.items.size();
    list.items.push_back(DeviceFrom(record, fields));
  }
  // This needs a second pass because a function's record may come before that of its device.
  for (const auto& [record, fields] : functions) {
    const auto parent = by_instance.find(record->parent_instance_id);
    if (parent == by_instance.end()) continue;  // its device is not present
    list.items[parent->second].interfaces.push_back(InterfaceFrom(*record, fields));
  }
  for (UsbDevice& device : list.items) {
    // An unset number compares less than any set one, so an interface without a number comes
    // first.
    std::sort(device.interfaces.begin(), device.interfaces.end(),
              [](const UsbInterface& a, const UsbInterface& b) { return a.number < b.number; });
  }
  // Devices with equal port paths keep the order in which the lister gave them.
  std::stable_sort(list.items.begin(), list.items.end(),
                   [](const UsbDevice& a, const UsbDevice& b) { return a.port_path < b.port_path; });
  return list;
}

}  // namespace korvane
