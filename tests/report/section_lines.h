#pragma once
// Runs one section writer into a scratch report file and gives back its lines.

#include <functional>
#include <string>
#include <vector>

#include "report/report_context.h"

namespace korvane::testing {

std::vector<std::string> SectionLines(const std::function<void(ReportContext&)>& writer, const Platform& platform,
                                      ReportNotifier& notifier);

}  // namespace korvane::testing
