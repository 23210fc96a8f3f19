#include "report/hardware/hardware_sections.h"

namespace korvane {

void GetProcessorInfo(ReportContext&) {}

}  // namespace korvane
