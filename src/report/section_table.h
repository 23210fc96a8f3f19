#pragma once
// The sections of a report, in order: each title, its key in the
// structured document and the writers of its body. The first 36 make the
// default report; the extra ones after them are written on request.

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
  // Only --all or --sections writes it: the default report, the window's
  // export and its HTML copy stay the 36 sections.
  bool extra = false;
};

// The sections of the default report, and the extra ones after them.
inline constexpr size_t kReportSectionCount = 36;
inline constexpr size_t kExtraSectionCount = 7;
inline constexpr size_t kAllSectionCount = kReportSectionCount + kExtraSectionCount;

const std::array<ReportSection, kAllSectionCount>& ReportSections();

}  // namespace korvane
