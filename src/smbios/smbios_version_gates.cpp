#include "smbios/smbios_version_gates.h"

#include <iterator>

namespace korvane {
namespace {

// The version each gate opens at, in the order of TSmbiosVersionGate.
constexpr std::string_view kGateVersions[] = {"2.4", "2.3", "2.5", "2.6", "2.7", "2.7"};
static_assert(std::size(kGateVersions) == static_cast<size_t>(TSmbiosVersionGate::CoolingDeviceDescription) + 1,
              "a version for every gate");

}  // namespace

bool SmbiosVersionOpens(std::string_view version, TSmbiosVersionGate gate) {
  return version.compare(kGateVersions[static_cast<size_t>(gate)]) >= 0;
}

}  // namespace korvane
