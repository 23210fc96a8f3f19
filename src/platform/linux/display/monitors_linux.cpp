/*
 * Lists the display connectors under the DRM class folder with their status, enabled flag and raw
 * EDID bytes, and looks up a maker's name by its PNP id. The EDID is passed on undecoded;
 * MakerName is a separate step that reads an id file again on each call.
 */
#include "platform/linux/display/monitors_linux.h"

#include <filesystem>

#include "edid/pnp_id_names.h"
#include "platform/linux/display/graphics_linux.h"
#include "platform/linux/support/files_linux.h"
#include "platform/linux/support/sysfs_values_linux.h"
#include "platform/linux/support/word_table_linux.h"

namespace korvane {
namespace {

constexpr WordValue<ConnectorStatus> kStatusWords[] = {
    {"connected", ConnectorStatus::kConnected},
    {"disconnected", ConnectorStatus::kDisconnected},
};

}  // namespace

std::vector<std::string> DefaultPnpIdsPaths() { return {"/usr/share/hwdata/pnp.ids", "/usr/share/misc/pnp.ids"}; }

DeviceList<MonitorOutput> LinuxMonitorSource::MonitorOutputs() const {
  DeviceList<MonitorOutput> list;
  std::error_code ec;
  if (!std::filesystem::is_directory(drm_class_, ec)) return list;  // not available
  list.state = DeviceListState::kListed;
  // Connectors are named after their card ("card0-HDMI-A-1"): card by card,
  // each card's connectors in name order.
  std::vector<std::string> entries = DirectoryNames(drm_class_);
  std::sort(entries.begin(), entries.end());
  for (const std::string& card : DrmCardNames(drm_class_)) {
    for (const std::string& name : entries) {
      // The dash keeps card1 from also taking the connectors of card10.
      if (!name.starts_with(card + "-")) continue;
      const std::string folder = drm_class_ + "/" + name;
      MonitorOutput output;
      output.connector = name;
      output.status = ValueOfWord(kStatusWords, ReadSysfsText(folder + "/status"), ConnectorStatus::kUnknown);
      // Stays as it was when the file gives no text, which differs from an output that is off.
      if (const auto enabled = ReadSysfsText(folder + "/enabled")) output.enabled = *enabled == "enabled";
      if (const auto edid = ReadWholeFile(folder + "/edid")) output.edid.assign(edid->begin(), edid->end());
      list.items.push_back(std::move(output));
    }
  }
  return list;
}

std::optional<std::string> LinuxMonitorSource::MakerName(std::string_view pnp_id) const {
  for (const std::string& path : pnp_ids_paths_) {
    // The first file that can be read decides, even when it lacks the id; later paths serve only
    // when the earlier ones cannot be read.
    if (const auto text = ReadWholeFile(path)) return FindPnpIdName(*text, pnp_id);
  }
  return std::nullopt;
}

}  // namespace korvane
