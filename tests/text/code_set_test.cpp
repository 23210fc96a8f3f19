#include <gtest/gtest.h>

#include "fakes/test_support.h"
#include "report/format/report_line.h"
#include "text/code_set.h"

namespace korvane {
namespace {

using testing::ScopedReportEnvironment;

TEST(CodeSetTest, ProgramTextIsConvertedFirmwareBytesAreNot) {
  ScopedReportEnvironment env("ISO-8859-1");
  // "é" fits Latin-1, "Ж" does not and becomes "?".
  EXPECT_EQ(CodeSet::Encode("caf\u00e9 \u0416"), "caf\xE9 ?");
  // 8-bit firmware text passes unchanged, directly or through a template.
  EXPECT_EQ((ReportLine("Vendor: ") << Bytes{"\xE9\x80"}).encoded(), "Vendor: \xE9\x80");
  EXPECT_EQ(Format("Vendor: %s", {Bytes{"\xE9"}}).encoded(), "Vendor: \xE9");
  // The program's own "C°" goes through the conversion.
  EXPECT_EQ(Format("%d C\u00b0", {5}).encoded(), "5 C\xB0");
}

TEST(CodeSetTest, AsciiCodeSetReplacesEveryOtherCharacter) {
  ScopedReportEnvironment env("ANSI_X3.4-1968");
  EXPECT_EQ(CodeSet::Encode("J\u00fcrgen \u65e5"), "J?rgen ?");
}

TEST(CodeSetTest, Utf8KeepsTextAndReplacesMalformedBytes) {
  ScopedReportEnvironment env("UTF-8");
  EXPECT_EQ(CodeSet::Encode("J\u00fcrgen"), "J\u00fcrgen");
  EXPECT_EQ(CodeSet::Encode("a\xFF"
                            "b"),
            "a?b");
}

}  // namespace
}  // namespace korvane
