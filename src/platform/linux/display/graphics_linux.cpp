/*
 * Lists the DRM cards found in sysfs with their PCI identity, driver, video memory and boot flag.
 * GraphicsAdapters takes the card folders in numeric order and fills one adapter from each card's
 * device folder. The driver version comes from the module's version file if there is one, else
 * from a DRM node through the reader given to the constructor, which is ReadDrmVersion by default.
 */
#include "platform/linux/display/graphics_linux.h"

#include <drm.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/linux/buses/id_database_linux.h"
#include "platform/linux/buses/pci_devices_linux.h"
#include "platform/linux/support/files_linux.h"
#include "platform/linux/support/sysfs_values_linux.h"

namespace korvane {
namespace {

// Requires at least one character after "card" and nothing but digits there, which drops
// connectors such as card0-HDMI-A-1 and gives CardNumber text that stoul can parse.
bool IsCardName(const std::string& name) {
  return name.size() > 4 && name.starts_with("card") &&
         std::all_of(name.begin() + 4, name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The card's number, for numeric order (card10 after card9).
unsigned long CardNumber(const std::string& name) { return std::stoul(name.substr(4)); }

// The adapter's render node when it has one: asking it never makes this
// process the display's master, as a first open of the card node may.
std::string VersionNode(const std::string& device, const std::string& card) {
  std::vector<std::string> nodes = DirectoryNames(device + "/drm");
  std::erase_if(nodes, [](const std::string& name) { return !name.starts_with("renderD"); });
  return nodes.empty() ? card : *std::min_element(nodes.begin(), nodes.end());
}

}  // namespace

std::optional<std::string> ReadDrmVersion(const std::string& card_node) {
  const int fd = ::open(card_node.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  // Zeroed lengths for the name, date and description make the kernel copy none of those strings,
  // so the version numbers come back without any buffers.
  drm_version version{};
  const int result = ::ioctl(fd, DRM_IOCTL_VERSION, &version);
  ::close(fd);
  if (result != 0) return std::nullopt;
  return std::to_string(version.version_major) + "." + std::to_string(version.version_minor) + "." +
         std::to_string(version.version_patchlevel);
}

std::vector<std::string> DrmCardNames(const std::string& drm_class) {
  std::vector<std::string> names = DirectoryNames(drm_class);
  // Filter before sorting: CardNumber would throw on a name that has no number after its fourth
  // character.
  std::erase_if(names, [](const std::string& name) { return !IsCardName(name); });
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return CardNumber(a) < CardNumber(b); });
  return names;
}

LinuxGraphicsSource::LinuxGraphicsSource(LinuxGraphicsPaths paths, std::vector<std::string> pci_ids_paths,
                                         DrmVersionReader version)
    : paths_(std::move(paths)),
      pci_ids_paths_(pci_ids_paths.empty() ? DefaultPciIdsPaths() : std::move(pci_ids_paths)),
      version_(version ? std::move(version) : DrmVersionReader(ReadDrmVersion)) {}

DeviceList<GraphicsAdapter> LinuxGraphicsSource::GraphicsAdapters() const {
  DeviceList<GraphicsAdapter> list;
  std::error_code ec;
  if (!std::filesystem::is_directory(paths_.drm_class, ec)) {
    // No DRM at all: a server without a display driver, a container.
    list.state = DeviceListState::kNotAvailable;
    return list;
  }
  list.state = DeviceListState::kListed;
  std::optional<IdDatabase> db;
  for (const std::string& card : DrmCardNames(paths_.drm_class)) {
    const std::string device = paths_.drm_class + "/" + card + "/device";
    GraphicsAdapter adapter;
    adapter.name = card;
    if (ReadLinkName(device + "/subsystem") == "pci") {
      // The device link resolves to a folder named after the PCI address, such as 0000:01:00.0; an
      // error goes into ec and leaves the text empty.
      adapter.pci_address = std::filesystem::canonical(device, ec).filename().string();
      adapter.ids = ReadPciIds(device);
      // Loaded for the first PCI card and kept for the next ones, so a machine without PCI
      // graphics never reads the database.
      if (!db) db = IdDatabase::Load(pci_ids_paths_);
      if (db) adapter.names = LookUpPciNames(*db, adapter.ids);
    }
    adapter.driver = ReadLinkName(device + "/driver");
    if (adapter.driver) adapter.driver_version = ReadSysfsText(paths_.modules + "/" + *adapter.driver + "/version");
    if (!adapter.driver_version) adapter.driver_version = version_(paths_.dri_nodes + "/" + VersionNode(device, card));
    adapter.video_memory_bytes = ReadSysfsUnsigned(device + "/mem_info_vram_total");
    if (const auto boot = ReadSysfsUnsigned(device + "/boot_vga")) adapter.boot_adapter = *boot != 0;
    list.items.push_back(std::move(adapter));
  }
  return list;
}

}  // namespace korvane
