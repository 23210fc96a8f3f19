#pragma once
// "Computer ID" and "OS Info".

#include "report/report_context.h"

namespace korvane {

void WriteComputerIdLines(ReportContext& ctx);
void GetOSInstalledDate(ReportContext& ctx);
void WriteOsInfoLines(ReportContext& ctx);

}  // namespace korvane
