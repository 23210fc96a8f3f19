#pragma once
// The extra sections of the machine's devices, written on request (--all,
// --sections): disks and their health, graphics adapters, monitors, PCI and
// USB devices, sensors and the batteries' health.

#include <optional>

#include "platform/batteries.h"
#include "report/report_context.h"

namespace korvane {

void WriteStorageDevices(ReportContext& ctx);
void WriteGraphicsAdapters(ReportContext& ctx);
void WriteMonitors(ReportContext& ctx);
void WritePciDevices(ReportContext& ctx);
void WriteUsbDevices(ReportContext& ctx);
void WriteSensors(ReportContext& ctx);
void WriteBatteryHealth(ReportContext& ctx);

// How much of its design capacity a battery's full charge no longer holds,
// in percent to one decimal (1 - full / design); unset without both values.
std::optional<double> BatteryWearPercent(const BatteryHealth& battery);

}  // namespace korvane
