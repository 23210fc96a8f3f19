/*
 * Checks the HTML copy of a report at three levels: the text conversion, the name of the copy, and
 * the conversion of one file into another. The text tests set up an environment with a named code
 * set first, because the same bytes give different characters in UTF-8 and in ISO-8859-1.
 */
#include <gtest/gtest.h>

#include "fakes/test_support.h"
#include "report/output/html_copy.h"
#include "report/output/report_file.h"

namespace korvane {
namespace {

using testing::ScopedReportEnvironment;

TEST(HtmlCopyTest, ReplacesTheTableCharactersInsideOnePreBlock) {
  ScopedReportEnvironment env("UTF-8");
  // The empty line comes out holding one blank, while leading and doubled blanks stay as they are.
  // The two bytes C2 A9 must give one entity, not two.
  const std::string report = "a <b> & \"c\"\r\n\r\n  two  blanks\r\n\xC2\xA9 1\xC2\xBD \xC3\xB7 \xC2\xAE\r\n";
  EXPECT_EQ(ReportTextToHtml(report),
            "<pre>\r\n"
            "a &lt;b&gt; &amp; &quot;c&quot;\r\n"
            " \r\n"
            "  two  blanks\r\n"
            "&copy; 1&frac12; &divide; &reg;\r\n"
            "</pre>\r\n");
}

TEST(HtmlCopyTest, SingleByteCodeSetMatchesItsOwnBytes) {
  ScopedReportEnvironment env("ISO-8859-1");
  // The single byte A9 becomes an entity, while E9 passes through unchanged.
  EXPECT_EQ(ReportTextToHtml("\xA9\xE9\r\n"), "<pre>\r\n&copy;\xE9\r\n</pre>\r\n");
}

TEST(HtmlCopyTest, CopyNameReplacesTheExtensionOfTheFileName) {
  // Only a dot in the last path component counts: dir.d/report gains .html, and a.b.c loses just
  // .c.
  const std::pair<const char*, const char*> cases[] = {
      {"/tmp/PC-07.txt", "/tmp/PC-07.html"}, {"/tmp/report.log", "/tmp/report.html"},
      {"/tmp/report", "/tmp/report.html"},   {"/tmp/dir.d/report", "/tmp/dir.d/report.html"},
      {"/tmp/a.b.c", "/tmp/a.b.html"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(HtmlCopyFileName(in), out) << in;
}

TEST(HtmlCopyTest, ConvertsAFileAndReportsAnUnreadableOne) {
  ScopedReportEnvironment env;
  testing::TempDir dir;
  testing::WriteFile(dir.File("r.txt"), "x<y\r\n");
  ConvertReportToHtml(dir.File("r.txt"), dir.File("r.html"));
  EXPECT_EQ(testing::ReadFile(dir.File("r.html")), "<pre>\r\nx&lt;y\r\n</pre>\r\n");
  EXPECT_THROW(ConvertReportToHtml(dir.File("missing.txt"), dir.File("m.html")), ReportIoError);
  EXPECT_THROW(ConvertReportToHtml(dir.File("r.txt"), dir.File("no/such/r.html")), ReportIoError);
}

}  // namespace
}  // namespace korvane
