/*
 * A MonitorSource for Linux that keeps the device directory and the PNP id list paths it is given,
 * so another directory tree can take the place of the system's.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/monitors.h"

namespace korvane {

// The PNP id lists in the order tried (hwdata's).
std::vector<std::string> DefaultPnpIdsPaths();

class LinuxMonitorSource : public MonitorSource {
 public:
  // Both arguments have defaults, so this is the default constructor too.
  explicit LinuxMonitorSource(std::string drm_class = "/sys/class/drm",
                              std::vector<std::string> pnp_ids_paths = DefaultPnpIdsPaths())
      : drm_class_(std::move(drm_class)), pnp_ids_paths_(std::move(pnp_ids_paths)) {}
  DeviceList<MonitorOutput> MonitorOutputs() const override;
  std::optional<std::string> MakerName(std::string_view pnp_id) const override;

 private:
  std::string drm_class_;
  std::vector<std::string> pnp_ids_paths_;
};

}  // namespace korvane
