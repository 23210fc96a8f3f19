#pragma once
// The 36 sections of a report, in order: each title and the writer of its body.

#include <array>
#include <string_view>

#include "report/report_context.h"

namespace korvane {

struct ReportSection {
  std::string_view title;
  void (*write_body)(ReportContext& ctx);
};

const std::array<ReportSection, 36>& ReportSections();

}  // namespace korvane
