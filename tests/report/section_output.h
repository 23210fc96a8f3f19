#pragma once
// What a section body writes, through a real report file.

#include <functional>
#include <string>

#include "report/report_context.h"

namespace korvane::testing {

// Writes the body into a report file at `path` and returns the file's text.
std::string WriteSectionText(const Platform& platform, const std::function<void(ReportContext&)>& body,
                             const std::string& path);

}  // namespace korvane::testing
