#pragma once
// Monitor outputs and the EDID each connected monitor gave. Decoding the EDID
// is the EDID library's job (src/edid/), not the source's.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device_list.h"

namespace korvane {

enum class ConnectorStatus : uint8_t { kUnknown, kConnected, kDisconnected };

struct MonitorOutput {
  // The output's name: the DRM connector "card0-HDMI-A-1"; Windows: the
  // monitor's device instance id.
  std::string connector;
  ConnectorStatus status = ConnectorStatus::kUnknown;
  // The output is switched on (DRM "enabled"); unset when not told.
  std::optional<bool> enabled;
  // The EDID exactly as read (128 bytes a block); empty when the output gave
  // none.
  std::vector<uint8_t> edid;
};

class MonitorSource {
 public:
  virtual ~MonitorSource() = default;
  // Every output the system knows, connected or not, in the system's order.
  virtual DeviceList<MonitorOutput> MonitorOutputs() const { return {}; }
  // The maker's name for an EDID's three-letter PNP id ("DEL" gives "Dell
  // Inc."), from the system's PNP id list; unset when it has none or the
  // list does not name it.
  virtual std::optional<std::string> MakerName(std::string_view /*pnp_id*/) const { return std::nullopt; }
};

}  // namespace korvane
