/*
 * Lists PCI functions by converting device records from a replaceable lister. The source calls the
 * lister on each request, turns the records into PciDevice values one by one and sorts them by
 * address. A failed listing is reported as unreadable, which differs from a listing that succeeds
 * with no devices.
 */
#include "platform/windows/buses/pci_devices_windows.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/windows/buses/hardware_ids_windows.h"

namespace korvane {
namespace {

constexpr size_t kClassWithInterfaceDigits = 6;

// "0000:bb:dd.f". Windows names no PCI segment through these properties:
// every function is told as segment 0000.
std::optional<std::string> PciAddress(const DeviceRecord& r) {
  if (!r.bus_number || !r.address) return std::nullopt;
  // The high half of the address is the device and the low half the function: 0x001F0002 on bus 0
  // gives "0000:00:1f.2".
  const uint32_t device = *r.address >> 16U;
  const uint32_t function = *r.address & 0xFFFFU;
  // These limits keep each number within its printed width, so the text fits the buffer and sorts
  // in numeric order.
  if (*r.bus_number > 0xFF || device > 0x1F || function > 7) return std::nullopt;
  char text[16];
  std::snprintf(text, sizeof text, "0000:%02x:%02x.%x", *r.bus_number, device, function);
  return std::string(text);
}

}  // namespace

PciDevice PciDeviceFromRecord(const DeviceRecord& record) {
  PciDevice pci;
  pci.address = PciAddress(record).value_or(record.instance_id);
  std::vector<std::string> ids = record.hardware_ids;
  // Hardware ids go first because HardwareIdFields keeps the first readable value of a field.
  ids.insert(ids.end(), record.compatible_ids.begin(), record.compatible_ids.end());
  const HardwareIdFields fields(ids);
  pci.ids.vendor_id = fields.Word(IdField::kVendor);
  pci.ids.device_id = fields.Word(IdField::kDevice);
  // Both halves are present only with all eight digits: 86941043 splits into device 0x8694 and
  // vendor 0x1043.
  if (const auto subsystem = fields.Get(IdField::kSubsystem); subsystem && subsystem->digits == 8) {
    pci.ids.subsystem_device_id = static_cast<uint16_t>(subsystem->value >> 16U);
    pci.ids.subsystem_vendor_id = static_cast<uint16_t>(subsystem->value & 0xFFFFU);
  }
  pci.ids.revision = fields.Byte(IdField::kRevision);
  // CC_ comes with and without the programming interface; only the full
  // code is the register.
  for (const std::string& id : ids) {
    // Each id is parsed alone, since the merged fields would keep a four-digit code that came
    // first and hide a full one after it.
    const HardwareIdFields one({id});
    if (const auto code = one.Get(IdField::kClassCode); code && code->digits == kClassWithInterfaceDigits) {
      pci.ids.class_code = code->value;
      break;
    }
  }
  pci.driver = record.service;
  pci.hardware_ids = record.hardware_ids;
  pci.description = record.description;
  return pci;
}

WindowsPciDeviceSource::WindowsPciDeviceSource(DeviceRecordLister lister) : lister_(std::move(lister)) {
  if (!lister_) lister_ = [] { return ListDeviceRecords(DeviceQuery{nullptr, L"PCI"}); };
}

DeviceList<PciDevice> WindowsPciDeviceSource::PciDevices() const {
  DeviceList<PciDevice> list;
  const std::optional<std::vector<DeviceRecord>> records = lister_();
  if (!records) {
    list.state = DeviceListState::kUnreadable;
    return list;
  }
  list.state = DeviceListState::kListed;
  for (const DeviceRecord& record : *records) list.items.push_back(PciDeviceFromRecord(record));
  std::sort(list.items.begin(), list.items.end(),
            [](const PciDevice& a, const PciDevice& b) { return a.address < b.address; });
  return list;
}

}  // namespace korvane
