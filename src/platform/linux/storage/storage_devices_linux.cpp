/*
 * Lists the physical disks under sysfs's block folder and describes each one. StorageDevices
 * filters and sorts the names, then ReadDevice gathers one disk's values from sysfs, falls back to
 * udev's record for its identity, and works out the transport. The transport decides whether a
 * controller node is looked up, and both go to the health reader, so health comes last. A value
 * that cannot be read stays unset and does not drop the disk from the list.
 */
#include "platform/linux/storage/storage_devices_linux.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "platform/linux/storage/disk_health_linux.h"
#include "platform/linux/storage/storage_transport_linux.h"
#include "platform/linux/storage/udev_properties_linux.h"
#include "platform/linux/support/files_linux.h"
#include "platform/linux/support/sysfs_values_linux.h"

namespace korvane {
namespace {

constexpr uint64_t kSectorBytes = 512;  // sysfs counts every size in 512-byte units

// A name is dropped when it merely begins with one of these, so "md" covers md0 and md127. A new
// prefix must not also begin a physical disk's name such as sda or nvme0n1.
constexpr const char* kVirtualPrefixes[] = {"loop", "ram", "zram", "dm-", "md", "nbd", "sr", "fd", "drbd", "rbd"};

// The first that is set: sysfs's own value, then udev's record of it.
std::optional<std::string> FirstOf(std::initializer_list<std::optional<std::string>> values) {
  // The candidates were all read before this call began; their order only decides which one wins.
  for (const auto& value : values) {
    if (value) return value;
  }
  return std::nullopt;
}

// An empty value counts as unset, so that FirstOf moves on to the next candidate.
std::optional<std::string> Property(const std::map<std::string, std::string>& properties, const char* name) {
  const auto found = properties.find(name);
  if (found == properties.end() || found->second.empty()) return std::nullopt;
  return found->second;
}

std::optional<bool> ReadFlag(const std::string& path) {
  const std::optional<uint64_t> value = ReadSysfsUnsigned(path);
  if (!value) return std::nullopt;
  return *value != 0;
}

std::optional<uint32_t> ReadBlockSize(const std::string& path) {
  const std::optional<uint64_t> value = ReadSysfsUnsigned(path);
  // Zero, or a number that does not fit 32 bits, is reported as unknown instead of being cut
  // short.
  if (!value || *value == 0 || *value > UINT32_MAX) return std::nullopt;
  return static_cast<uint32_t>(*value);
}

// Accepts "nvme0" and "nvme12"; refuses bare "nvme", the namespace "nvme0n1" and the subsystem
// "nvme-subsys0".
bool IsNvmeControllerName(std::string_view name) {
  return name.size() > 4 && name.starts_with("nvme") &&
         std::all_of(name.begin() + 4, name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Tries the name the device link leads to, then looks for controllers among the entries of the
// folder behind it, which is the multipath case. A missing folder gives no names and so nullopt.
std::optional<std::string> NvmeControllerOf(const std::string& device) {
  std::optional<std::string> linked = ReadLinkName(device);
  if (linked && IsNvmeControllerName(*linked)) return linked;
  std::vector<std::string> controllers = DirectoryNames(device);
  std::erase_if(controllers, [](const std::string& name) { return !IsNvmeControllerName(name); });
  if (controllers.empty()) return std::nullopt;
  // Folder order is arbitrary, so the smallest name makes the choice repeatable. The comparison is
  // by text: nvme10 comes before nvme2.
  return *std::min_element(controllers.begin(), controllers.end());
}

// nvme0c0n1: one controller's path to a namespace that a multipath head
// (nvme0n1) shows as the disk.
bool IsNvmePathName(const std::string& name) { return name.starts_with("nvme") && name.find('c') != std::string::npos; }

}  // namespace

bool IsVirtualBlockName(const std::string& name) {
  return std::any_of(std::begin(kVirtualPrefixes), std::end(kVirtualPrefixes),
                     [&](const char* prefix) { return name.starts_with(prefix); });
}

// A null reader is replaced by ReadDiskHealth, so ReadDevice can call health_ without a check.
LinuxStorageDeviceSource::LinuxStorageDeviceSource(LinuxStoragePaths paths, DiskHealthReader health)
    : paths_(std::move(paths)), health_(health ? std::move(health) : DiskHealthReader(ReadDiskHealth)) {}

StorageDevice LinuxStorageDeviceSource::ReadDevice(const std::string& name) const {
  const std::string block = paths_.sys_block + "/" + name;
  const std::string device = block + "/device";
  std::error_code ec;
  // Entries of the block folder are links; the resolved path holds the buses the transport rules
  // search for. On failure the path is empty, the rules match nothing, and the name checks below
  // still get their turn.
  const std::string device_path = std::filesystem::canonical(block, ec).string();
  const std::map<std::string, std::string> udev =
      ReadUdevProperties(paths_.udev_data, ReadSysfsText(block + "/dev").value_or(""));
  StorageDevice disk;
  disk.name = name;
  disk.transport = TransportFromDevicePath(device_path + "/");
  // The name tells what a folder path may not: mmcblk and nvme devices.
  if (disk.transport == StorageTransport::kUnknown && name.starts_with("nvme"))
    disk.transport = StorageTransport::kNvme;
  if (disk.transport == StorageTransport::kUnknown && name.starts_with("mmcblk"))
    disk.transport = StorageTransport::kMmc;
  // From the SCSI device 0:0:0:0 the four steps up pass target0:0:0, host0 and ata1 and reach the
  // controller on the bus, whose driver name tells PATA from SATA. The path alone cannot, since
  // both have an ataN folder.
  if (disk.transport == StorageTransport::kSata &&
      ReadLinkName(block + "/device/../../../../driver").value_or("").starts_with("pata_")) {
    disk.transport = StorageTransport::kPata;
  }
  disk.vendor = ReadSysfsText(device + "/vendor");
  disk.model = FirstOf({ReadSysfsText(device + "/model"), ReadSysfsText(device + "/name"), Property(udev, "ID_MODEL")});
  disk.serial =
      FirstOf({ReadSysfsText(device + "/serial"), ReadSysfsText(block + "/serial"), Property(udev, "ID_SERIAL_SHORT")});
  disk.firmware = FirstOf({ReadSysfsText(device + "/firmware_rev"), ReadSysfsText(device + "/rev"),
                           ReadSysfsText(device + "/fwrev"), Property(udev, "ID_REVISION")});
  disk.wwn =
      FirstOf({ReadSysfsText(block + "/wwid"), Property(udev, "ID_WWN_WITH_EXTENSION"), Property(udev, "ID_WWN")});
  // A size of 1000215216 gives 512110190592 bytes, whatever the disk's logical sector size is.
  if (const auto sectors = ReadSysfsUnsigned(block + "/size")) disk.size_bytes = *sectors * kSectorBytes;
  disk.logical_sector_bytes = ReadBlockSize(block + "/queue/logical_block_size");
  disk.physical_sector_bytes = ReadBlockSize(block + "/queue/physical_block_size");
  disk.rotational = ReadFlag(block + "/queue/rotational");
  disk.removable = ReadFlag(block + "/removable");
  // An NVMe namespace's device is its controller ("nvme0"), whose node takes
  // the admin commands; a multipath head's is the subsystem, which holds its
  // controllers.
  std::string controller_node;
  if (disk.transport == StorageTransport::kNvme) {
    if (const auto controller = NvmeControllerOf(device)) controller_node = paths_.dev + "/" + *controller;
  }
  // The controller node is empty for other transports and for an NVMe disk whose controller was
  // not found.
  disk.health = health_(disk.transport, paths_.dev + "/" + name, controller_node);
  return disk;
}

DeviceList<StorageDevice> LinuxStorageDeviceSource::StorageDevices() const {
  DeviceList<StorageDevice> list;
  std::error_code ec;
  // An absent or unreadable block folder is told apart from a machine without disks, which gives
  // kListed and no items.
  if (!std::filesystem::is_directory(paths_.sys_block, ec)) {
    list.state = DeviceListState::kUnreadable;
    return list;
  }
  list.state = DeviceListState::kListed;
  std::vector<std::string> names = DirectoryNames(paths_.sys_block);
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    // A physical disk has a device behind it; loop, RAM and mapper devices
    // do not.
    if (IsVirtualBlockName(name) || IsNvmePathName(name)) continue;
    // Names beginning with nvme pass without a device entry. For other names a failed check counts
    // as no device, since the error code is not looked at.
    if (!name.starts_with("nvme") && !std::filesystem::exists(paths_.sys_block + "/" + name + "/device", ec)) continue;
    list.items.push_back(ReadDevice(name));
  }
  return list;
}

}  // namespace korvane
