#pragma once
// The firmware summary lines of "BIOS Info", "CPU Info", "General CPU Info" and
// "Memory Info".

#include "report/report_context.h"

namespace korvane {

void WriteBiosSummaryLines(ReportContext& ctx);
void WriteCpuInfoLines(ReportContext& ctx);
void WriteGeneralCpuInfoLines(ReportContext& ctx);
void WriteMemoryInfoLines(ReportContext& ctx);

}  // namespace korvane
