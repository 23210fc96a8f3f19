#pragma once
// The report's one SMBIOS reader: read and indexed once for all hardware
// sections.

#include <string>

#include "platform/platform.h"
#include "report/report_context.h"
#include "smbios/smbios_reader.h"

namespace korvane {

// A reader of the platform's table. When the table is empty for a reason (no
// rights, no table, an unreadable table) the user is told once, after the
// report, why the hardware sections are empty.
TSmbiosReader ReadReportSmbios(const Platform& platform, ReportNotifier& notifier);

// The remark for a table that is empty for the reason `why`; empty for kNone.
std::string SmbiosEmptyRemark(SmbiosTableUnavailable why, const std::string& detail);

}  // namespace korvane
