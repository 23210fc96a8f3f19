#include "report/hardware/hardware_sections.h"

namespace korvane {

void GetCoolingDeviceInfo(ReportContext&) {}
void GetTempProbeInfo(ReportContext&) {}

}  // namespace korvane
