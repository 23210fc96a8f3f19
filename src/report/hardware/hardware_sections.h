#pragma once
// The sections printed from the firmware's SMBIOS table. Each reads the
// report's one reader (ctx.smbios), which the export builds before the first
// section and frees after the last.

#include "report/report_context.h"

namespace korvane {

void GetSystemInfo(ReportContext& ctx);
void GetBaseBoardInfo(ReportContext& ctx);
void GetEnclosureInfo(ReportContext& ctx);
void GetBIOSInfo(ReportContext& ctx);
void GetProcessorInfo(ReportContext& ctx);
void GetMemoryDeviceInfo(ReportContext& ctx);
void GetMemDeviceMappedInfo(ReportContext& ctx);
void GetPointingDeviceInfo(ReportContext& ctx);
void GetPortConnectorInfo(ReportContext& ctx);
void GetSystemSlotInfo(ReportContext& ctx);
void GetOnBoardSystemInfo(ReportContext& ctx);
void GetCoolingDeviceInfo(ReportContext& ctx);
void GetTempProbeInfo(ReportContext& ctx);
void GetBatteryInfo(ReportContext& ctx);

}  // namespace korvane
