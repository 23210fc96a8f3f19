#include "report/identity_sections.h"

namespace korvane {

void WriteComputerIdLines(ReportContext&) {}
void GetOSInstalledDate(ReportContext&) {}
void WriteOsInfoLines(ReportContext&) {}

}  // namespace korvane
