#pragma once
// "Network Info" and "Drives Info".

#include "report/report_context.h"

namespace korvane {

// The whole "Network Info" body: its inline lines around GetNetInfo.
void WriteNetworkInfoLines(ReportContext& ctx);
void GetNetInfo(ReportContext& ctx);
void GetDriveInformation(ReportContext& ctx);

}  // namespace korvane
