#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics.h"

namespace korvane {

struct LinuxGraphicsPaths {
  std::string drm_class = "/sys/class/drm";
  std::string modules = "/sys/module";
  std::string dri_nodes = "/dev/dri";
};

// The version a DRM driver gives for one of its nodes ("1.6.0"); unset when
// the node cannot be opened or asked.
using DrmVersionReader = std::function<std::optional<std::string>(const std::string& card_node)>;
std::optional<std::string> ReadDrmVersion(const std::string& card_node);

// The DRM cards: /sys/class/drm/card<N>, not their connectors.
std::vector<std::string> DrmCardNames(const std::string& drm_class);

class LinuxGraphicsSource : public GraphicsSource {
 public:
  explicit LinuxGraphicsSource(LinuxGraphicsPaths paths = {}, std::vector<std::string> pci_ids_paths = {},
                               DrmVersionReader version = nullptr);
  DeviceList<GraphicsAdapter> GraphicsAdapters() const override;

 private:
  LinuxGraphicsPaths paths_;
  std::vector<std::string> pci_ids_paths_;
  DrmVersionReader version_;
};

}  // namespace korvane
