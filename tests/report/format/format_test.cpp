/*
 * Checks the small functions that turn values into report text: printf-like templates, error
 * messages, bit strings, and dates and times. The tests pass literal input and compare the
 * resulting text, without a fake platform. Regional settings are built by hand and passed in as
 * arguments, so the expected separators and date pictures do not depend on the user's own.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "fakes/test_support.h"
#include "report/error_text.h"
#include "report/format/regional_settings.h"
#include "report/format/report_line.h"
#include "text/time_picture.h"
#include "smbios/byte_to_binary.h"

namespace korvane {
namespace {

using testing::ScopedReportEnvironment;

// The line is already formatted when the table is built, so a template that throws ends the test
// before the loop starts. The name only labels a failure.
struct FormatCase {
  const char* name;
  ReportLine line;
  const char* expected;
};

// A precision is a minimum number of digits and never cuts: with %.4x, 0x1A becomes 001A while
// 0x12345 keeps all five digits, and %2.2d leaves 2024 whole. 4294967295u shows that %d does not
// turn a large unsigned value negative.
TEST(FormatTest, TemplatesFollowTheReportConventions) {
  ScopedReportEnvironment env;
  const RegionalSettings plain;
  RegionalSettings german;
  // Only the two separators change; grouping by three and rounding to two decimals stay as in the
  // default settings.
  german.decimal_separator = ",";
  german.thousand_separator = ".";
  const FormatCase cases[] = {
      {"decimal", Format("Count: %d", {42}), "Count: 42"},
      {"negative decimal", Format("%d", {-7}), "-7"},
      {"large unsigned", Format("%d", {4294967295u}), "4294967295"},
      {"text", Format("Name: %s!", {"abc"}), "Name: abc!"},
      {"hex upper case", Format("%x", {0xBEEF}), "BEEF"},
      {"hex four digits", Format("%.4x", {0x1A}), "001A"},
      {"hex four digits overflow", Format("%.4x", {0x12345}), "12345"},
      {"hex eight digits", Format("%.8x", {0xFFu}), "000000FF"},
      {"hex zero width four", Format("%0.4x", {0x0B}), "000B"},
      {"two digit decimal", Format("%2.2d/%2.2d", {2024, 3}), "2024/03"},
      {"two digit hex", Format("%2.2X:%2.2X", {0x0A, 0xFF}), "0A:FF"},
      {"percent", Format("%d%%", {55}), "55%"},
      {"number default", Format("%n", {1234567.891}, plain), "1,234,567.89"},
      {"number small", Format("%n C", {0.5}, plain), "0.50 C"},
      {"number negative", Format("%n", {-1234.5}, plain), "-1,234.50"},
      {"bool", ReportLine("Is: ") << BoolText(true) << " " << BoolText(false), "Is: True False"},
  };
  for (const FormatCase& c : cases) {
    EXPECT_EQ(c.line.encoded(), c.expected) << c.name;
  }
  EXPECT_EQ(Format("%n", {1234567.891}, german).encoded(), "1.234.567,89");
}

// The cases are a missing argument, one of the wrong type, an unknown conversion letter, a lone %
// at the end, and %n without regional settings.
TEST(FormatTest, MismatchedTemplateThrows) {
  ScopedReportEnvironment env;
  EXPECT_THROW(Format("%d", {}), std::invalid_argument);
  EXPECT_THROW(Format("%d", {"text"}), std::invalid_argument);
  EXPECT_THROW(Format("%q", {1}), std::invalid_argument);
  EXPECT_THROW(Format("trailing %", {}), std::invalid_argument);
  // A real number is formatted with the user's separators or not at all.
  EXPECT_THROW(Format("%n", {1.5}), std::invalid_argument);
}

// "Above" refers to character codes: the period is 2Eh, so a final "/" (2Fh), digit or letter gets
// one, while "!" (21h), ")" (29h) and the period itself do not. Empty text stays empty.
TEST(ErrorBoxTextTest, AddsAPeriodOnlyAfterCharactersAboveIt) {
  const std::pair<const char*, const char*> cases[] = {
      {"Disk full", "Disk full."}, {"Error 5", "Error 5."}, {"Done.", "Done."}, {"Stop!", "Stop!"},
      {"(see log)", "(see log)"},  {"path /", "path /."},   {"", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(ErrorBoxText(in), out) << in;
}

// 80h and 01h fix the two ends of the string; leading zeros are kept, so there are eight digits
// even for 0.
TEST(ByteToBinaryTest, MostSignificantBitFirst) {
  EXPECT_EQ(ByteToBinary(0x00), "00000000");
  EXPECT_EQ(ByteToBinary(0x80), "10000000");
  EXPECT_EQ(ByteToBinary(0x01), "00000001");
  EXPECT_EQ(ByteToBinary(0xA5), "10100101");
}

// 15 December 2026 at the given time.
std::tm December15(int hour, int minute, int second) {
  // Zeroed first, since not every field is set below. tm_year counts from 1900 and tm_mon from 0,
  // so 126 and 11 mean December 2026. tm_wday stays 0 and is not worked out, so a picture with a
  // weekday name would print the wrong day.
  std::tm moment{};
  moment.tm_year = 126;
  moment.tm_mon = 11;
  moment.tm_mday = 15;
  moment.tm_hour = hour;
  moment.tm_min = minute;
  moment.tm_sec = second;
  return moment;
}

// At exactly 00:00:00 the time and the space before it are dropped; one second later both are
// back.
TEST(RegionalSettingsTest, MidnightPrintsTheDateAlone) {
  RegionalSettings rs;
  rs.short_date_format = "%d.%m.%Y";
  rs.long_time_format = "%H:%M:%S";
  EXPECT_EQ(FormatDateTime(rs, December15(0, 0, 0)), "15.12.2026");
  EXPECT_EQ(FormatDateTime(rs, December15(0, 0, 1)), "15.12.2026 00:00:01");
}

// Pictures are program text: characters beyond ASCII pass through the
// formatting whatever the process's locale.
TEST(RegionalSettingsTest, PictureCharactersSurviveFormatting) {
  RegionalSettings rs;
  rs.short_date_format = "%Y\u5E74%m\u6708%d\u65E5";
  rs.long_time_format = "%H\u6642%M\u5206%S\u79D2";
  EXPECT_EQ(FormatDateTime(rs, December15(13, 4, 5)), "2026\u5E7412\u670815\u65E5 13\u664204\u520605\u79D2");
}

// The picture is taken in pieces separated by spaces, and a piece holding only a zone goes
// together with its space and any brackets: "%T (%Z)" becomes "%T".
TEST(TimePictureTest, ZonePiecesLeaveTheTimePicture) {
  const std::pair<const char*, const char*> cases[] = {
      {"%Z %I:%M:%S %p", "%I:%M:%S %p"},
      {"%H:%M:%S %z", "%H:%M:%S"},
      {"%T (%Z)", "%T"},
      {"%H:%M:%S%Z", "%H:%M:%S%Z"},  // the zone shares a piece with the time: kept
      {"%T", "%T"},
      {"", ""},
  };
  for (const auto& [picture, kept] : cases) EXPECT_EQ(WithoutZonePieces(picture), kept) << picture;
}

}  // namespace
}  // namespace korvane
