#include "report/hardware/hardware_sections.h"

namespace korvane {

void GetPointingDeviceInfo(ReportContext&) {}
void GetBatteryInfo(ReportContext&) {}

}  // namespace korvane
