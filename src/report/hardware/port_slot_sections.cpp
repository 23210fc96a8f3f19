#include "report/hardware/hardware_sections.h"

namespace korvane {

void GetPortConnectorInfo(ReportContext&) {}
void GetSystemSlotInfo(ReportContext&) {}
void GetOnBoardSystemInfo(ReportContext&) {}

}  // namespace korvane
