#pragma once
// What every hardware section does first: build its own SMBIOS reader.

#include "report/report_context.h"
#include "smbios/smbios_reader.h"

namespace korvane {

// Reads the platform's table once for a whole report. When it is empty for
// a reason (no rights, no table, an unreadable table) the user is told once,
// after the report, why the hardware sections are empty.
SmbiosTable ReadReportSmbiosTable(const Platform& platform, ReportNotifier& notifier);

// A reader of the report's table (ctx.smbios_table), or of the platform's
// source when the context holds none; the user is told as above.
TSmbiosReader MakeSectionReader(ReportContext& ctx);

// The remark shown when the table could not be read for lack of rights.
extern const char* const kSmbiosNeedsRootRemark;
// The remark shown when the machine has no table at all.
extern const char* const kSmbiosNoTableRemark;

}  // namespace korvane
