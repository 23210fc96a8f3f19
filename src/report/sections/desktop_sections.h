#pragma once
// Keyboard, locale, screen, mouse, misc, system folders, printers and power.

#include <cstdint>
#include <string>

#include "report/report_context.h"
#include "report/format/report_line.h"

namespace korvane {

void WriteKeyboardStatLines(ReportContext& ctx);
void WriteLocaleLines(ReportContext& ctx);
void WriteScreenLines(ReportContext& ctx);
void WriteMouseLines(ReportContext& ctx);
void WriteMiscLines(ReportContext& ctx);
void WriteSystemFoldersLines(ReportContext& ctx);
void WritePrinterLines(ReportContext& ctx);
// The four lines of "APM Info".
void getPowerStatus(ReportContext& ctx);

// The text of a battery flag taken as a whole; empty for a value not listed.
std::string BatteryFlagText(uint8_t flag);
// "N/A" for a negative number of seconds, else hours:minutes:seconds.
std::string BatteryLifeTimeText(int32_t secs);

}  // namespace korvane
