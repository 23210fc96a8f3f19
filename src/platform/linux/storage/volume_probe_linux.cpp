/*
 * Describes the file system on a block device from two sources. libblkid reads the super block
 * where it can; otherwise udev's links supply label and UUID. The type is settled before the
 * serial is derived, because it decides how the UUID text is read.
 */
#include "platform/linux/storage/volume_probe_linux.h"

#include <cstdlib>
#include <memory>
#include <optional>

#include "platform/linux/libs/blkid_library_linux.h"
#include "platform/linux/storage/udev_links_linux.h"
#include "platform/linux/storage/volume_serial_linux.h"

namespace korvane {
namespace {

struct ProbedTags {
  std::string label;
  std::string type;
  std::string uuid;
};

std::string LookupTag(const BlkidLibrary* blkid, blkid_probe probe, const char* name) {
  const char* value = nullptr;
  size_t length = 0;
  // A tag that is absent becomes an empty string, which ProbeVolume treats as unknown.
  if (blkid->blkid_probe_lookup_value(probe, name, &value, &length) != 0 || value == nullptr) return {};
  // The length counts the terminating zero.
  return std::string(value, length > 0 ? length - 1 : 0);
}

// nullopt when the device cannot be opened; empty tags when it holds no
// file system libblkid knows; nullopt too without libblkid.
std::optional<ProbedTags> ReadSuperBlock(dev_t device) {
  const BlkidLibrary* blkid = Blkid();
  if (blkid == nullptr) return std::nullopt;
  // libblkid allocates the name and leaves it to the caller to free.
  std::unique_ptr<char, decltype(&std::free)> name(blkid->blkid_devno_to_devname(device), std::free);
  if (!name) return std::nullopt;
  std::unique_ptr<blkid_struct_probe, decltype(blkid->blkid_free_probe)> probe(
      blkid->blkid_new_probe_from_filename(name.get()), blkid->blkid_free_probe);
  if (!probe) return std::nullopt;
  blkid->blkid_probe_enable_superblocks(probe.get(), 1);
  // The choice of tags must be made before the probe runs; it only collects what was asked for.
  blkid->blkid_probe_set_superblocks_flags(probe.get(), BLKID_SUBLKS_LABEL | BLKID_SUBLKS_UUID | BLKID_SUBLKS_TYPE);
  ProbedTags tags;
  // Any result but 0, including an ambiguous one with several signatures, leaves the tags empty.
  if (blkid->blkid_do_safeprobe(probe.get()) == 0) {
    tags.label = LookupTag(blkid, probe.get(), "LABEL");
    tags.type = LookupTag(blkid, probe.get(), "TYPE");
    tags.uuid = LookupTag(blkid, probe.get(), "UUID");
  }
  return tags;
}

// The links do not tell the type, so it stays empty and ProbeVolume takes the mounted one.
ProbedTags ReadUdevLinks(dev_t device, const std::string& udev_disk_folder) {
  ProbedTags tags;
  tags.label = UdevLinkNameFor(udev_disk_folder + "/by-label", device).value_or("");
  tags.uuid = UdevLinkNameFor(udev_disk_folder + "/by-uuid", device).value_or("");
  return tags;
}

}  // namespace

VolumeInformation ProbeVolume(dev_t device, const std::string& mounted_type, const std::string& udev_disk_folder) {
  std::optional<ProbedTags> probed = ReadSuperBlock(device);
  // The links are used only when no probe could be made. A probe that ran and found nothing keeps
  // its empty label and UUID.
  ProbedTags tags = probed ? *probed : ReadUdevLinks(device, udev_disk_folder);
  if (tags.type.empty()) tags.type = mounted_type;
  VolumeInformation volume;
  volume.label = tags.label;
  volume.file_system = tags.type;
  volume.serial = VolumeSerialFromUuid(tags.type, tags.uuid);
  return volume;
}

}  // namespace korvane
