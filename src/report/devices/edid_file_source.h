#pragma once
// One EDID file as the only monitor the Monitors section lists
// (korvane-report --edid-file), as a dump file stands in for the SMBIOS
// table.

#include <memory>
#include <string>
#include <vector>

#include "platform/monitors.h"

namespace korvane {

// The bytes of an EDID file, checked: throws std::runtime_error naming the
// file when it cannot be read, is shorter than one block, does not start
// with the EDID header or is larger than any EDID (256 blocks).
std::vector<uint8_t> ReadEdidFile(const std::string& path);

class EdidFileMonitorSource : public MonitorSource {
 public:
  // `names` still gives the makers' names (the system's PNP id list).
  EdidFileMonitorSource(std::string path, std::vector<uint8_t> edid, std::unique_ptr<MonitorSource> names)
      : path_(std::move(path)), edid_(std::move(edid)), names_(std::move(names)) {}

  DeviceList<MonitorOutput> MonitorOutputs() const override;
  std::optional<std::string> MakerName(std::string_view pnp_id) const override {
    return names_ ? names_->MakerName(pnp_id) : std::nullopt;
  }

 private:
  std::string path_;
  std::vector<uint8_t> edid_;
  std::unique_ptr<MonitorSource> names_;
};

}  // namespace korvane
