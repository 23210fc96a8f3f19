#pragma once
// The 36 sections of a report, in order: each title, its key in the
// structured document and the writers of its body.

#include <array>
#include <string_view>

#include "report/report_context.h"

namespace korvane {

using SectionWriter = void (*)(ReportContext& ctx);

struct ReportSection {
  std::string_view title;
  std::string_view key;  // snake_case, stable: scripts select and read by it
  // The body's fields, through ctx.Body(); none when the body is all lines.
  SectionWriter write_body;
  // Lines written straight to the text report after the fields (the SMBIOS
  // sections); they have no structured form and the JSON document leaves
  // them out.
  SectionWriter write_lines;
};

inline constexpr size_t kReportSectionCount = 36;

const std::array<ReportSection, kReportSectionCount>& ReportSections();

}  // namespace korvane
