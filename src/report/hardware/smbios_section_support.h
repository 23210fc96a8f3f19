#pragma once
// What every hardware section does first: build its own SMBIOS reader.

#include "report/report_context.h"
#include "smbios/smbios_reader.h"

namespace korvane {

// A reader of the platform's live table. When the table cannot be read for
// lack of rights the reader is empty and the user is told once, after the
// report, that the hardware sections need root rights.
TSmbiosReader MakeSectionReader(ReportContext& ctx);

// The remark shown when the table could not be read for lack of rights.
extern const char* const kSmbiosNeedsRootRemark;

}  // namespace korvane
