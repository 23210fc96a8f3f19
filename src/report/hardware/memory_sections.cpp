#include "report/hardware/hardware_sections.h"

namespace korvane {

void GetMemoryDeviceInfo(ReportContext&) {}
void GetMemDeviceMappedInfo(ReportContext&) {}

}  // namespace korvane
