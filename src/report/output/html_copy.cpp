/*
 * Turns report text into an HTML page fragment and writes it as a file. The substitution table is
 * first encoded in the report's code set, then the text is cut at CR LF and each line is copied
 * with its special characters replaced. ConvertReportToHtml reads a finished report from disk and
 * passes its text to WriteHtmlCopy, which callers holding the text can use directly. The output is
 * complete in memory before the target is touched.
 */
#include "report/output/html_copy.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "report/output/report_file.h"
#include "report/output/safe_output_file.h"
#include "text/code_set.h"

namespace korvane {
namespace {

struct Substitution {
  const char* character;  // UTF-8
  const char* reference;
};

// In this order; each character of the report found here is replaced.
constexpr std::array<Substitution, 14> kSubstitutions = {{
    {"\"", "&quot;"},
    {"&", "&amp;"},
    {"<", "&lt;"},
    {">", "&gt;"},
    {"\u00A1", "&iexcl;"},
    {"\u00A2", "&cent;"},
    {"\u00A3", "&pound;"},
    {"\u00A9", "&copy;"},
    {"\u00AE", "&reg;"},
    {"\u00B1", "&plusmn;"},
    {"\u00BC", "&frac14;"},
    {"\u00BD", "&frac12;"},
    {"\u00BE", "&frac34;"},
    {"\u00F7", "&divide;"},
}};

struct EncodedSubstitution {
  std::string sequence;  // the character in the report's code set
  std::string reference;
};

// The table in the report's code set; characters the code set cannot hold are
// never in a report and drop out.
std::vector<EncodedSubstitution> EncodedTable() {
  std::vector<EncodedSubstitution> table;
  for (const Substitution& s : kSubstitutions) {
    std::string encoded = CodeSet::Encode(s.character);
    // A lone question mark is taken as the sign that the code set lacks the character. Without
    // this check, every real question mark in a report would be replaced by that reference.
    if (encoded == "?" && std::strcmp(s.character, "?") != 0) continue;
    table.push_back({std::move(encoded), s.reference});
  }
  return table;
}

void AppendLine(std::string& html, std::string_view line, const std::vector<EncodedSubstitution>& table) {
  // An empty line is written as one space, so it is not empty in the copy.
  if (line.empty()) {
    html += " \r\n";
    return;
  }
  for (size_t pos = 0; pos < line.size();) {
    bool replaced = false;
    // The scan goes on behind the matched character in the source and never looks at the output,
    // so the ampersand of an inserted reference is not replaced again.
    for (const EncodedSubstitution& s : table) {
      if (line.compare(pos, s.sequence.size(), s.sequence) == 0) {
        html += s.reference;
        pos += s.sequence.size();
        replaced = true;
        break;
      }
    }
    if (!replaced) html += line[pos++];
  }
  html += "\r\n";
}

}  // namespace

std::string HtmlCopyFileName(const std::string& report_path) {
  const size_t slash = report_path.rfind('/');
  const size_t name_start = slash == std::string::npos ? 0 : slash + 1;
  const size_t dot = report_path.rfind('.');
  // A dot before the last slash belongs to a folder: /a.b/report becomes /a.b/report.html, while
  // /a/report.txt becomes /a/report.html.
  if (dot == std::string::npos || dot < name_start) return report_path + ".html";
  return report_path.substr(0, dot) + ".html";
}

std::string ReportTextToHtml(std::string_view report_text) {
  const std::vector<EncodedSubstitution> table = EncodedTable();
  std::string html = "<pre>\r\n";
  // Room for the text plus an eighth for references; the string still grows when that is too
  // little.
  html.reserve(report_text.size() + report_text.size() / 8 + 16);
  size_t start = 0;
  while (start < report_text.size()) {
    const size_t end = report_text.find("\r\n", start);
    // A last line without CR LF is still converted and gets one. Text that ends in CR LF adds no
    // extra empty line, as the loop stops at its end.
    if (end == std::string_view::npos) {
      AppendLine(html, report_text.substr(start), table);
      break;
    }
    AppendLine(html, report_text.substr(start, end - start), table);
    start = end + 2;
  }
  html += "</pre>\r\n";
  return html;
}

void WriteHtmlCopy(std::string_view report_text, const std::string& OutFileName) {
  const std::string html = ReportTextToHtml(report_text);
  std::string reason;
  if (!WriteWholeFileSafely(OutFileName, html, reason)) {
    throw ReportIoError("I/O error writing \"" + OutFileName + "\". " + reason);
  }
}

void ConvertReportToHtml(const std::string& InFileName, const std::string& OutFileName) {
  // Only the report file itself: what took its place meanwhile (a FIFO, a
  // device) is not read.
  if (KindOfPath(InFileName) != PathKind::kRegularFile) {
    throw ReportIoError("Cannot open file \"" + InFileName + "\". It is not a regular file.");
  }
  std::ifstream in(InFileName, std::ios::binary);
  if (!in) throw ReportIoError("Cannot open file \"" + InFileName + "\". " + std::strerror(errno));
  std::ostringstream text;
  // An empty file sets the failure bit of the output stream only, so it passes the check on the
  // input and gives an empty block.
  text << in.rdbuf();
  if (in.bad()) throw ReportIoError("Cannot read file \"" + InFileName + "\".");
  WriteHtmlCopy(text.str(), OutFileName);
}

}  // namespace korvane
