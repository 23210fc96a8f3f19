#pragma once
// The HTML copy of a report: the report's lines inside one <pre> block, with
// the characters of the substitution table replaced by character references.

#include <string>
#include <string_view>

namespace korvane {

// The copy's path: the extension of the file-name part replaced by ".html",
// or ".html" appended when the name has no dot.
std::string HtmlCopyFileName(const std::string& report_path);

// Converts the text of a report (report code set, CR LF lines) to its HTML form.
std::string ReportTextToHtml(std::string_view report_text);

// Writes the HTML form of the report text to OutFileName, replacing it only
// when complete. Throws ReportIoError naming the file when it cannot.
void WriteHtmlCopy(std::string_view report_text, const std::string& OutFileName);

// Reads InFileName and writes its HTML copy as WriteHtmlCopy does. Throws
// ReportIoError naming the file that cannot be read or written.
void ConvertReportToHtml(const std::string& InFileName, const std::string& OutFileName);

}  // namespace korvane
