#include "report/network_drive_sections.h"

namespace korvane {

void WriteNetworkInfoLines(ReportContext& ctx) { GetNetInfo(ctx); }
void GetNetInfo(ReportContext&) {}
void GetDriveInformation(ReportContext&) {}

}  // namespace korvane
