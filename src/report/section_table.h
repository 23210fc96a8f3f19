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
  // Writes the section's body through ctx.Body().
  SectionWriter write;
  // The section reads the firmware's SMBIOS table: the table is read once
  // for all of them, and not at all when no chosen section needs it.
  bool reads_smbios;
  // Starts, in the background, a source that is slow to answer, as soon as
  // the export knows the section will be written; none for most sections.
  void (*prepare)(const Platform& platform) = nullptr;
};

inline constexpr size_t kReportSectionCount = 36;

const std::array<ReportSection, kReportSectionCount>& ReportSections();

}  // namespace korvane
