#include "report/cpu_memory_sections.h"

namespace korvane {

void WriteBiosSummaryLines(ReportContext&) {}
void WriteCpuInfoLines(ReportContext&) {}
void WriteGeneralCpuInfoLines(ReportContext&) {}
void WriteMemoryInfoLines(ReportContext&) {}

}  // namespace korvane
