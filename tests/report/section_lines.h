#pragma once
// Runs one section writer on a fresh report file and gives back what it wrote.

#include <functional>
#include <string>
#include <vector>

#include "fakes/test_support.h"
#include "report/output/report_file.h"
#include "report/report_context.h"

namespace korvane::testing {

using SectionBody = std::function<void(ReportContext&)>;

// Runs the writer as a text report would, into the open `file`: the text
// renderer and the platform's SMBIOS table read once (with the report's
// remarks when it is missing).
void WriteSection(ReportFile& file, const SectionBody& writer, const Platform& platform, ReportNotifier& notifier);

// The bytes the writer put in the file (CR LF lines, report code set).
std::string SectionText(const SectionBody& writer, const Platform& platform, ReportNotifier& notifier);
std::string SectionText(const SectionBody& writer, const Platform& platform);

// The same, split into lines.
std::vector<std::string> SectionLines(const SectionBody& writer, const Platform& platform, ReportNotifier& notifier);
std::vector<std::string> SectionLines(const SectionBody& writer, const Platform& platform);

}  // namespace korvane::testing
