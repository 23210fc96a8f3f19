#include "report/render/placeholder_values.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace korvane {
namespace {

TEST(PlaceholderValuesTest, TellsFirmwarePlaceholdersFromRealValues) {
  const struct {
    std::string text;
    bool placeholder;
    const char* why;
  } kCases[] = {
      {"To Be Filled By O.E.M.", true, "the board makers' template"},
      {"  to be filled by o.e.m  ", true, "letter case, padding and the missing dot do not matter"},
      {"Default string", true, "AMI's template"},
      {"System Serial Number", true, "the label left as the value"},
      {"Not Specified", true, "what a slot without a module says"},
      {"0123456789", true, "a counted-out serial"},
      {"SerNum3", true, "a numbered template, one per memory slot"},
      {"Manufacturer00", true, "a numbered template"},
      {"Dimm3_AssetTag", true, "a numbered template"},
      {"Type2 - Board Serial Number", true, "a template of another firmware maker"},
      {"", true, "nothing stored"},
      {"      ", true, "only the padding"},
      {"0", true, "only zeros: no maker numbers a product or unit 0"},
      {"00000000", true, "only zeros"},
      {"0000-0000 0000", true, "zeros in groups"},
      {"FFFFFFFF", true, "an unprogrammed serial read as hexadecimal"},
      {"\xFF\xFF\xFF\xFF", true, "erased memory read as text"},
      {".XXXXXXX.XXXX.", true, "a mask of Xs"},
      {"x.x", true, "a version mask"},
      {"...", true, "punctuation names nothing"},
      {"OEM12345", false, "a real serial that contains OEM"},
      {"Default string 2", false, "more than the template"},
      {"SerNumX", false, "a stem followed by more than digits"},
      {"F", false, "one F is a revision letter"},
      {"X", false, "so is one X"},
      {"P1-DIMMA1_AssetTag (date:15/25)", false, "a template the firmware filled with the module's date"},
      {"A0", false, "a revision"},
      {"10", false, "a number that is not all zeros"},
      {"00000001", false, "a serial that starts with zeros"},
      {"0x0", false, "a letter among the zeros"},
      {"1.0", false, "a version"},
      {"PBKGNED", false, "a real serial"},
      {"\xE9\x9B\xBB\xE6\xB1\xA0", false, "non-ASCII text is a name"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(IsPlaceholderValue(c.text), c.placeholder) << "'" << c.text << "': " << c.why;
  }
}

// The comparison lowers the value's letters and trims it: an entry with a
// capital letter or padding could never match.
TEST(PlaceholderValuesTest, EntriesAreInTheFormTheyAreComparedIn) {
  for (std::string_view entry : PlaceholderTexts()) {
    EXPECT_EQ(entry.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string_view::npos) << entry;
    EXPECT_FALSE(entry.empty() || entry.front() == ' ' || entry.back() == ' ') << "'" << entry << "'";
  }
  for (std::string_view pattern : NumberedPlaceholderTemplates()) {
    EXPECT_EQ(pattern.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 "), std::string_view::npos) << pattern;
    EXPECT_EQ(std::count(pattern.begin(), pattern.end(), '#'), 1) << pattern;
  }
}

}  // namespace
}  // namespace korvane
