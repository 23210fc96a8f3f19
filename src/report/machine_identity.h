#pragma once
// What identifies this machine and its user, gathered for a redacted report
// before it is rendered: the names, addresses and volumes the platform gives
// at once, and every identifying value the report's own sections read
// (serial numbers, the UUID, asset tags, printer names, labels ...).

#include "platform/platform.h"
#include "report/render/identity_values.h"
#include "report/render/recorded_report.h"

namespace korvane {

IdentityValues GatherMachineIdentity(const Platform& platform, const RecordedReport& report);

}  // namespace korvane
