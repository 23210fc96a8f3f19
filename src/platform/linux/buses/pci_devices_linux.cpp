/*
 * Lists the PCI functions found in a sysfs folder with their ids, names and driver. PciDevices
 * walks the folder, has ReadPciIds read the numbers of each function and passes them to
 * LookUpPciNames, which turns them into the hexadecimal keys of the ID database. A value that
 * cannot be read stays unset, and the names that depend on it stay unset too.
 */
#include "platform/linux/buses/pci_devices_linux.h"

#include <algorithm>
#include <filesystem>

#include "platform/linux/buses/id_database_linux.h"
#include "platform/linux/support/files_linux.h"
#include "platform/linux/support/sysfs_values_linux.h"

namespace korvane {
namespace {

// The limit is given apart from the type because a class code has 24 bits but is held in 32. A
// larger value becomes unset rather than being truncated.
template <typename Narrow>
std::optional<Narrow> Narrowed(std::optional<uint64_t> value, uint64_t limit) {
  if (!value || *value > limit) return std::nullopt;
  return static_cast<Narrow>(*value);
}

}  // namespace

std::vector<std::string> DefaultPciIdsPaths() { return {"/usr/share/misc/pci.ids", "/usr/share/hwdata/pci.ids"}; }

PciIds ReadPciIds(const std::string& folder) {
  PciIds ids;
  ids.vendor_id = Narrowed<uint16_t>(ReadSysfsHex(folder + "/vendor"), 0xFFFF);
  ids.device_id = Narrowed<uint16_t>(ReadSysfsHex(folder + "/device"), 0xFFFF);
  ids.subsystem_vendor_id = Narrowed<uint16_t>(ReadSysfsHex(folder + "/subsystem_vendor"), 0xFFFF);
  ids.subsystem_device_id = Narrowed<uint16_t>(ReadSysfsHex(folder + "/subsystem_device"), 0xFFFF);
  ids.revision = Narrowed<uint8_t>(ReadSysfsHex(folder + "/revision"), 0xFF);
  ids.class_code = Narrowed<uint32_t>(ReadSysfsHex(folder + "/class"), 0xFFFFFF);
  return ids;
}

PciNames LookUpPciNames(const IdDatabase& db, const PciIds& ids) {
  PciNames names;
  if (ids.vendor_id) {
    const std::string vendor = HexKey(*ids.vendor_id);
    names.vendor = db.Name({vendor});
    if (ids.device_id) {
      const std::string device = HexKey(*ids.device_id);
      names.device = db.Name({vendor, device});
      if (ids.subsystem_vendor_id && ids.subsystem_device_id) {
        // The database writes both subsystem ids as one key with a blank between: 0x1028 and
        // 0x07a1 give "1028 07a1".
        const std::string subsystem = HexKey(*ids.subsystem_vendor_id) + " " + HexKey(*ids.subsystem_device_id);
        names.subsystem_device = db.Name({vendor, device, subsystem});
        // A function that repeats its own ids as the subsystem is its own
        // subsystem.
        if (!names.subsystem_device && ids.subsystem_vendor_id == ids.vendor_id &&
            ids.subsystem_device_id == ids.device_id) {
          names.subsystem_device = names.device;
        }
      }
    }
  }
  // A subsystem vendor is looked up among the ordinary vendors, so it can be named even when the
  // device itself is not.
  if (ids.subsystem_vendor_id) names.subsystem_vendor = db.Name({HexKey(*ids.subsystem_vendor_id)});
  if (ids.class_code) {
    // The class code packs three bytes: 0x010601 gives "C 01", "06" and "01".
    const std::string base = "C " + HexKey(*ids.class_code >> 16, 2);
    const std::string sub = HexKey((*ids.class_code >> 8) & 0xFFU, 2);
    names.class_name = db.Name({base, sub});
    // An unlisted subclass falls back to the broader base class name; the interface name has no
    // such fallback.
    if (!names.class_name) names.class_name = db.Name({base});
    names.interface_name = db.Name({base, sub, HexKey(*ids.class_code & 0xFFU, 2)});
  }
  return names;
}

DeviceList<PciDevice> LinuxPciDeviceSource::PciDevices() const {
  DeviceList<PciDevice> list;
  std::error_code ec;
  // The error_code form answers false on failure instead of throwing.
  if (!std::filesystem::is_directory(devices_folder_, ec)) {
    // A system without PCI (many ARM boards) has no such folder at all.
    list.state = DeviceListState::kNotAvailable;
    return list;
  }
  list.state = DeviceListState::kListed;
  std::vector<std::string> addresses = DirectoryNames(devices_folder_);
  // Sorting makes the result independent of the order in which the folder is read.
  std::sort(addresses.begin(), addresses.end());
  // Loaded once for the whole list, since loading reads and indexes the entire file. Without a
  // database the devices are still listed, with ids but no names.
  const std::optional<IdDatabase> db = IdDatabase::Load(pci_ids_paths_);
  for (const std::string& address : addresses) {
    const std::string folder = devices_folder_ + "/" + address;
    PciDevice device;
    device.address = address;
    device.ids = ReadPciIds(folder);
    if (db) device.names = LookUpPciNames(*db, device.ids);
    device.driver = ReadLinkName(folder + "/driver");
    list.items.push_back(std::move(device));
  }
  return list;
}

}  // namespace korvane
