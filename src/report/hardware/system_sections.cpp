#include "report/hardware/hardware_sections.h"

namespace korvane {

void GetSystemInfo(ReportContext&) {}
void GetBaseBoardInfo(ReportContext&) {}
void GetEnclosureInfo(ReportContext&) {}
void GetBIOSInfo(ReportContext&) {}

}  // namespace korvane
