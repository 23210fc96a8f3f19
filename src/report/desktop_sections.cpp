#include "report/desktop_sections.h"

namespace korvane {

void WriteKeyboardStatLines(ReportContext&) {}
void WriteLocaleLines(ReportContext&) {}
void WriteScreenLines(ReportContext&) {}
void WriteMouseLines(ReportContext&) {}
void WriteMiscLines(ReportContext&) {}
void WriteSystemFoldersLines(ReportContext&) {}
void WritePrinterLines(ReportContext&) {}
ReportLine getPowerStatus(ReportContext&) { return {}; }

}  // namespace korvane
