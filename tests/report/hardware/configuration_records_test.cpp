/*
 * Decodes SMBIOS configuration strings, BIOS languages and group associations, first from tables
 * built in memory with known answers, then from the stored real tables. In the second test the
 * reader walks a dump while small text scanners pull the same values out of dmidecode's output for
 * that table. Both sides are reduced to lists of strings in table order and compared whole, so a
 * missing, extra or reordered value fails as well as a wrong one.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "report/hardware/golden_support.h"
#include "smbios/smbios_dump_file.h"
#include "smbios/smbios_reader.h"

namespace korvane {
namespace {

using testing::SmbiosTableBuilder;

TEST(ConfigurationDecoderTest, StringsByNumberAndByField) {
  // Type 13: installable languages 2, flags, 15 reserved bytes, current language 2.
  std::vector<uint8_t> language = {2, 1};
  // The vector starts at offset 04h, so 15h - 4 = 17 bytes fill 04h to 14h and the next byte
  // pushed lands at 15h, the current language.
  language.resize(0x15 - 4, 0);
  language.push_back(2);
  const SmbiosTable table = SmbiosTableBuilder(2, 7)
                                .Add(12, 1, {2}, {"Jumper A", "Jumper B"})
                                .Add(13, 2, language, {"en|US|iso8859-1", "fr|CA|iso8859-1"})
                                .Add(13, 3, {2, 1}, {"en|US|iso8859-1", "fr|CA|iso8859-1"})  // cut before 15h
                                .Add(14, 4, {1, 0x05, 0x10, 0x00}, {"Firmware Version Info"})
                                .Table();
  TSmbiosReader reader(table.raw);
  const TSystemConfInformation& conf = reader.SystemConfInfo().at(0);
  EXPECT_EQ(conf.GetConfString(2), "Jumper B");
  // String numbers start at 1, so 0 and a number past the two strings both give an empty string.
  EXPECT_EQ(conf.GetConfString(0), "");
  EXPECT_EQ(conf.GetConfString(3), "");
  EXPECT_EQ(reader.BIOSLanguageInfo().at(0).GetLanguageString(1), "en|US|iso8859-1");
  EXPECT_EQ(reader.BIOSLanguageInfo().at(0).GetCurrentLanguageStr(), "fr|CA|iso8859-1");
  EXPECT_EQ(reader.BIOSLanguageInfo().at(1).GetCurrentLanguageStr(), "");
  EXPECT_EQ(reader.GroupAssociationsInformation().at(0).GetGroupName(), "Firmware Version Info");
}

// The values dmidecode prints after `label` for every structure that
// `title` heads, in table order.
std::vector<std::string> DmidecodeValues(const std::string& fixture, const std::string& title,
                                         const std::string& label) {
  std::ifstream in(std::string(KORVANE_FIXTURES_DIR) + "/smbios/" + fixture + ".dmidecode.txt");
  std::vector<std::string> values;
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    // Each handle line closes the structure before it, which keeps an equal label in a later
    // structure of another kind out of the result.
    if (line.rfind("Handle ", 0) == 0) inside = false;
    if (line == title) inside = true;
    if (inside && line.rfind(label, 0) == 0) values.push_back(line.substr(label.size()));
  }
  return values;
}

// The "Handle 0x..., DMI type N," lines of the structures dmidecode decoded
// (it stops at the first malformed structure; our walk goes on).
std::set<std::string> DmidecodeHandles(const std::string& fixture) {
  std::ifstream in(std::string(KORVANE_FIXTURES_DIR) + "/smbios/" + fixture + ".dmidecode.txt");
  std::set<std::string> handles;
  for (std::string line; std::getline(in, line);) {
    // The search for the comma starts at "type" because an earlier comma follows the handle:
    // "Handle 0x0027, DMI type 13, 22 bytes" is kept up to "type 13".
    if (line.rfind("Handle ", 0) == 0) handles.insert(line.substr(0, line.find(',', line.find("type"))));
  }
  return handles;
}

// Must match dmidecode's spelling to the character, since records are looked up by this string:
// handle 2Ah of type 13 gives "Handle 0x002A, DMI type 13".
std::string HandleLine(const TSmbiosRecord& record) {
  char text[48];
  std::snprintf(text, sizeof text, "Handle 0x%04X, DMI type %d", record.Handle(), record.Type());
  return text;
}

// An independent decoder's reading of every real table: current BIOS
// language and group names.
TEST(ConfigurationDecoderTest, AgreesWithDmidecodeOnTheRealTables) {
  for (const std::string& name : testing::SmbiosFixtureNames()) {
    SCOPED_TRACE(name);
    TSmbiosReader reader(ReadSmbiosDumpFile(testing::SmbiosFixturePath(name)));
    const std::set<std::string> decoded = DmidecodeHandles(name);
    std::vector<std::string> languages;
    for (const auto& record : reader.BIOSLanguageInfo()) {
      if (decoded.count(HandleLine(record))) languages.emplace_back(record.GetCurrentLanguageStr());
    }
    EXPECT_EQ(languages, DmidecodeValues(name, "BIOS Language Information", "\tCurrently Installed Language: "));
    std::vector<std::string> groups;
    for (const auto& record : reader.GroupAssociationsInformation()) {
      if (decoded.count(HandleLine(record))) groups.emplace_back(record.GetGroupName());
    }
    EXPECT_EQ(groups, DmidecodeValues(name, "Group Associations", "\tName: "));
  }
}

}  // namespace
}  // namespace korvane
