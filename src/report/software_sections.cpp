#include "report/software_sections.h"

namespace korvane {

void GetInstalledApps(ReportContext&) {}
void WriteRunningProcessLines(ReportContext&) {}
void WriteEnvironmentLines(ReportContext&) {}
void GetMachineRuns(ReportContext&) {}
void GetUserRuns(ReportContext&) {}
void GetUserStartupFolderFiles(ReportContext&) {}
void GetMachineStartupFolderFiles(ReportContext&) {}
void GetAutoExecAndConfigFiles(ReportContext&) {}
void WriteInstalledFontsLines(ReportContext&) {}

}  // namespace korvane
