#pragma once
// Keyboard, locale, screen, mouse, misc, system folders, printers and power.

#include "report/report_context.h"
#include "report/report_line.h"

namespace korvane {

void WriteKeyboardStatLines(ReportContext& ctx);
void WriteLocaleLines(ReportContext& ctx);
void WriteScreenLines(ReportContext& ctx);
void WriteMouseLines(ReportContext& ctx);
void WriteMiscLines(ReportContext& ctx);
void WriteSystemFoldersLines(ReportContext& ctx);
void WritePrinterLines(ReportContext& ctx);
// The one line of "APM Info".
ReportLine getPowerStatus(ReportContext& ctx);

}  // namespace korvane
