/*
 * Declares the writers for the software parts of the report; each takes its data from the platform
 * sources in the ReportContext, writes through that same context and returns nothing.
 */
#pragma once
// Installed software, windows, environment, auto-start entries and fonts.

#include "report/report_context.h"

namespace korvane {

void GetInstalledApps(ReportContext& ctx);
void WriteRunningProcessLines(ReportContext& ctx);
void WriteEnvironmentLines(ReportContext& ctx);
void GetMachineRuns(ReportContext& ctx);
void GetUserRuns(ReportContext& ctx);
void GetUserStartupFolderFiles(ReportContext& ctx);
void GetMachineStartupFolderFiles(ReportContext& ctx);
void GetAutoExecAndConfigFiles(ReportContext& ctx);
void WriteInstalledFontsLines(ReportContext& ctx);

}  // namespace korvane
