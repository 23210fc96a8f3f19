// The options of the extra sections: --all, --sections with their keys,
// --list-sections marking them, --edid-file on the test EDIDs and its
// errors, and the shell completion scripts made from the section table.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "cli/cli_run.h"
#include "cli/shell_completion.h"
#include "edid/edid_decoder.h"
#include "fakes/fake_platform.h"
#include "fakes/test_support.h"
#include "report/devices/device_machine.h"
#include "report/section_table.h"

namespace korvane {
namespace {

using testing::CommandResult;
using testing::FakePlatform;
using testing::RunCommand;
using testing::ScopedReportEnvironment;
using testing::TempDir;

// The match is case-sensitive and may sit anywhere in the text. An empty part is found in any
// text, so the cases below must each name a real piece of output.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string EdidPath(const std::string& name) { return std::string(KORVANE_FIXTURES_DIR) + "/edid/" + name; }

// The first two cases are refused combinations and the rest succeed. All of them share one fake
// platform, to which the test devices are added before the first run.
TEST(DeviceOptionsTest, AllSectionsAndTheirErrors) {
  ScopedReportEnvironment env;
  TempDir dir;
  FakePlatform fake;
  testing::AddDevices(fake);
  const std::string path = dir.File("out");
  const struct {
    std::vector<std::string> args;
    int status;
    const char* printed;  // a part of standard output, or of standard error on failure
  } kCases[] = {
      {{"--all", "--sections", "fonts", "-o", path}, 1, "--all and --sections cannot be used together"},
      {{"--all", "--save-smbios", path}, 1, "--all cannot be used with --save-smbios"},
      {{"--list-sections"}, 0, "battery_health           Battery Health  (extra)\n"},
      {{"--list-sections"}, 0, "fonts                    Installed Fonts\n"},
      {{"--format", "json", "--sections", "usb_devices,Monitors"}, 0, "\"monitors\": {"},
      {{"--sections", "storage_devices", "-o", "-"}, 0, "\r\nStorage Devices\r\n---------------\r\n"},
      {{"--all", "-o", "-"}, 0, "\r\nInstalled Fonts\r\n"},
      {{"--all", "-o", "-"}, 0, "\r\nBattery Health\r\n"},
  };
  for (const auto& c : kCases) {
    const CommandResult r = RunCommand(c.args, fake.platform);
    EXPECT_EQ(r.status, c.status) << c.args[0] << " " << c.args[1];
    // The expected status picks the stream: a case meant to fail must explain itself on standard
    // error, a successful one is searched on standard output. The output headings are matched with
    // their CR LF line ends.
    EXPECT_TRUE(Has(c.status == 0 ? r.out : r.err, c.printed)) << c.printed << "\n" << r.out << r.err;
    // A refused combination must be rejected before its output file is created. The other cases
    // never name this path, so it has to be absent after them too.
    EXPECT_FALSE(std::filesystem::exists(path)) << c.args[1];
  }
  // Without -o the JSON document goes to standard output, where it can be parsed. The check then
  // walks the section table itself, so a newly added section is covered without a change here.
  const CommandResult all = RunCommand({"--all", "--format", "json"}, fake.platform);
  ASSERT_EQ(all.status, 0) << all.err;
  const nlohmann::json doc = nlohmann::json::parse(all.out);
  for (const ReportSection& section : ReportSections()) EXPECT_TRUE(doc.contains(section.key)) << section.key;
}

// Every test EDID, through the command, says what the decoder says: the
// decoder itself is checked against edid-decode's text.
TEST(DeviceOptionsTest, EdidFileDecodesEveryTestEdid) {
  ScopedReportEnvironment env;
  // Counted so that an empty or incomplete fixture folder cannot let the loop pass unnoticed; the
  // total is compared after it.
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(KORVANE_FIXTURES_DIR) + "/edid")) {
    // Files with another extension are neither decoded nor counted.
    if (entry.path().extension() != ".bin") continue;
    ++files;
    const std::string path = entry.path().string();
    SCOPED_TRACE(path);
    // The same bytes are decoded directly, and this result is what the JSON and text reports are
    // compared with. A mismatch below therefore points at the way from the decoder to the report.
    const EdidInfo info = DecodeEdid(testing::EdidFixtureBytes(entry.path().filename().string()));
    FakePlatform fake;
    const CommandResult json = RunCommand({"--edid-file", path, "--format", "json"}, fake.platform);
    ASSERT_EQ(json.status, 0) << json.err;
    const nlohmann::json doc = nlohmann::json::parse(json.out);
    EXPECT_FALSE(doc.contains("os")) << "only the Monitors section";
    // at() throws when the section, its list or the first monitor is missing, so the lines below
    // read from a monitor that exists.
    const nlohmann::json& monitor = doc.at("monitors").at("monitors").at(0);
    // A monitor read from a file has the file's path in the connector field, exactly as it was
    // given on the command line.
    EXPECT_EQ(monitor["connector"], path);
    EXPECT_EQ(monitor["edid_status"], "decoded");
    EXPECT_EQ(monitor["maker_pnp_id"], info.pnp_id);
    EXPECT_EQ(monitor["product_code"], info.product_code);
    // JSON null stands for a missing name. It is turned into an empty optional, so one comparison
    // covers both an EDID with a name and one without.
    EXPECT_EQ(monitor["name"].is_null() ? std::optional<std::string>() : monitor["name"].get<std::string>(), info.name);
    // Only the presence of the year is compared here, not its value.
    EXPECT_EQ(monitor["year"].is_null(), !info.year.has_value());
    // This has to stop the test on failure, because the next lines dereference the optional.
    ASSERT_TRUE(info.preferred_mode.has_value());
    EXPECT_EQ(monitor["preferred_width"], info.preferred_mode->width);
    EXPECT_EQ(monitor["preferred_height"], info.preferred_mode->height);
    const CommandResult text = RunCommand({"--edid-file", path}, fake.platform);
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_TRUE(Has(text.out, "\r\nMonitors\r\n--------\r\nStatus: Listed\r\nCount: 1\r\n")) << text.out;
    EXPECT_TRUE(Has(text.out, "Maker PNP ID: " + info.pnp_id + "\r\n")) << text.out;
    EXPECT_FALSE(Has(text.out, "OS Info"));
  }
  // Must be changed together with the number of .bin files in the fixture folder.
  EXPECT_EQ(files, 15u);
  // Values edid-decode prints for two of them.
  FakePlatform fake;
  // These expected lines are literals and do not come from DecodeEdid, so a mistake that the
  // decoder and the report share would still show here.
  const CommandResult philips = RunCommand({"--edid-file", EdidPath("01-phlc18f-hdmi.bin")}, fake.platform);
  // Entries that hold two lines, such as week and year, also check that the second line directly
  // follows the first.
  for (const char* line : {"Maker PNP ID: PHL\r\n", "Product Code: C18F\r\n", "Name: PHL 276E8V\r\n",
                           "Serial Number: 8860\r\n", "Week of Manufacture: 11\r\nYear of Manufacture: 2020\r\n",
                           "Width (cm): 60\r\nHeight (cm): 34\r\n", "Preferred Mode: 3840 x 2160 @ 60.00 Hz\r\n"}) {
    EXPECT_TRUE(Has(philips.out, line)) << line << philips.out;
  }
}

// Each failure must give status 1, a message with both the reason and the path, and nothing on
// standard output.
TEST(DeviceOptionsTest, EdidFileErrorsNameTheFile) {
  ScopedReportEnvironment env;
  TempDir dir;
  FakePlatform fake;
  std::vector<uint8_t> edid = testing::EdidFixtureBytes("01-phlc18f-hdmi.bin");
  // A valid start cut to 100 bytes, below the 128 an EDID needs; the message must report the size
  // found.
  testing::WriteFile(dir.File("short.bin"), std::string(edid.begin(), edid.begin() + 100));
  // 200 bytes pass the length check, so it is the missing header that has to be reported.
  testing::WriteFile(dir.File("text.bin"), std::string(200, 'x'));
  // The file starts with a real EDID, so only its size can be the reason for refusing it.
  testing::WriteFile(dir.File("huge.bin"), std::string(edid.begin(), edid.end()) + std::string(40000, '\0'));
  // An empty file can be read, so it must be reported as 0 bytes long and not as unreadable.
  testing::WriteFile(dir.File("empty.bin"), "");
  std::filesystem::create_directories(dir.File("folder"));
  const struct {
    std::string file;
    const char* error;
  } kCases[] = {
      {dir.File("missing.bin"), "Cannot read the EDID file "},
      {dir.File("short.bin"), "is too short: 100 bytes, an EDID has at least 128"},
      {dir.File("empty.bin"), "is too short: 0 bytes"},
      {dir.File("text.bin"), "is no EDID: it does not start with the EDID header"},
      {dir.File("huge.bin"), "is larger than any EDID"},
      {dir.File("folder"), "Cannot read the EDID file "},
  };
  for (const auto& c : kCases) {
    const CommandResult r = RunCommand({"--edid-file", c.file}, fake.platform);
    EXPECT_EQ(r.status, 1) << c.file;
    EXPECT_TRUE(Has(r.err, c.error)) << r.err;
    EXPECT_TRUE(Has(r.err, c.file)) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
  }
  // An empty value is an error too; it does not count as leaving the option out.
  EXPECT_EQ(RunCommand({"--edid-file", ""}, fake.platform).status, 1);
}

// Runs the generated bash script and asks its function what it completes.
std::string BashCompletes(const std::string& script_path, const std::string& line) {
  TempDir dir;
  // std::system gives back only a status, so what bash prints is collected in a file. Its error
  // messages go there as well and would spoil the comparison.
  const std::string out = dir.File("out");
  // The line is pasted unquoted, so bash splits it into words, and the last one is the word being
  // completed: "korvane-report --sec" makes two words and COMP_CWORD 1. Each completion is printed
  // on a line of its own. The whole program stands in single quotes, so neither the path nor the
  // line may contain one.
  const std::string command = "bash --norc --noprofile -c 'source \"" + script_path + "\"; COMP_WORDS=(" + line +
                              "); COMP_CWORD=$((${#COMP_WORDS[@]}-1)); "
                              "_korvane_report; printf \"%s\\n\" \"${COMPREPLY[@]}\"' >'" +
                              out + "' 2>&1";
  // EXPECT and not ASSERT, because an ASSERT can only be used in a function that returns void.
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return testing::ReadFile(out);
}

TEST(DeviceOptionsTest, BashCompletesOptionsFormatsAndSectionKeys) {
  if (std::system("command -v bash >/dev/null") != 0) GTEST_SKIP() << "bash is not installed";
  ScopedReportEnvironment env;
  TempDir dir;
  FakePlatform fake;
  const CommandResult r = RunCommand({"--completion", "bash"}, fake.platform);
  ASSERT_EQ(r.status, 0) << r.err;
  // The script has to be on disk before BashCompletes sources it.
  testing::WriteFile(dir.File("korvane-report"), r.out);
  const std::string script = dir.File("korvane-report");
  // In a comma-separated list only the key after the last comma is completed, but the earlier keys
  // are repeated: "fonts,batt" gives "fonts,batteries" and "fonts,battery_health", since bash
  // replaces the whole word.
  const struct {
    const char* line;
    const char* completes;
  } kCases[] = {
      {"korvane-report --sec", "--sections\n"},
      {"korvane-report --sections stor", "storage_devices\n"},
      {"korvane-report --sections fonts,batt", "fonts,batteries\nfonts,battery_health\n"},
      {"korvane-report --format j", "json\n"},
      {"korvane-report --completion z", "zsh\n"},
      {"korvane-report --ed", "--edid-file\n"},
  };
  // The comparison is exact, so an extra completion or another order fails as well.
  for (const auto& c : kCases) EXPECT_EQ(BashCompletes(script, c.line), c.completes) << c.line;
  EXPECT_EQ(RunCommand({"--completion", "fish"}, fake.platform).status, 1);
}

TEST(DeviceOptionsTest, ZshCompletesSectionKeys) {
  if (std::system("command -v zsh >/dev/null") != 0) GTEST_SKIP() << "zsh is not installed";
  ScopedReportEnvironment env;
  TempDir dir;
  FakePlatform fake;
  const CommandResult r = RunCommand({"--completion", "zsh"}, fake.platform);
  ASSERT_EQ(r.status, 0) << r.err;
  std::filesystem::create_directories(dir.File("functions"));
  // The file name matters: zsh's autoload looks in fpath for a file named like the function, and
  // compinit considers only names that start with an underscore.
  testing::WriteFile(dir.File("functions/_korvane-report"), r.out);
  // zsh's completion test harness is interactive; a check that the script
  // parses and names every key is what stays reliable here.
  const std::string command = "zsh -f -c 'fpath=(\"" + dir.File("functions") +
                              "\" $fpath); autoload -Uz compinit; compinit -u -d \"" + dir.File("zcompdump") +
                              "\"; autoload -Uz _korvane-report; print ${_comps[korvane-report]}' >'" +
                              dir.File("out") + "' 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  // compinit has registered the function for the command; printing its entry in _comps shows that
  // the link was made.
  EXPECT_EQ(testing::ReadFile(dir.File("out")), "_korvane-report\n");
  // autoload only marks the function and does not read its body until the first call, so a syntax
  // error would pass the check above. zsh -n parses the file without running it.
  EXPECT_EQ(std::system(("zsh -n '" + dir.File("functions/_korvane-report") + "'").c_str()), 0);
  for (const ReportSection& section : ReportSections()) EXPECT_TRUE(Has(r.out, std::string(section.key)));
}

// Every option --help names is completed, and nothing else.
TEST(DeviceOptionsTest, CompletionKnowsEveryOptionOfTheHelp) {
  ScopedReportEnvironment env;
  FakePlatform fake;
  const std::string help = RunCommand({"--help"}, fake.platform).out;
  // First direction: what is completed must appear in the help. The bare "--" is left out, as it
  // would be found inside any long option.
  for (const CompletedOption& option : CompletedOptions()) {
    if (option.name == "--") continue;
    EXPECT_TRUE(Has(help, std::string(option.name))) << option.name;
  }
  // The long option of each line of the option list ("  -o, --output FILE",
  // "      --html ...").
  std::istringstream lines(help);
  for (std::string line; std::getline(lines, line);) {
    // rfind with position 0 tests how the line starts. Only the two indents of the option list are
    // accepted, so usage lines and indented explanations are passed over.
    if (line.rfind("  -", 0) != 0 && line.rfind("      --", 0) != 0) continue;
    const size_t at = line.find("--");
    // For "  -o, --output FILE" the name starts at 6 and the next space is at 14, which gives the
    // 8 characters "--output". If no space follows, find returns npos and substr takes the rest of
    // the line.
    const std::string name = line.substr(at, line.find(' ', at) - at);
    bool known = false;
    // Second direction: the whole name must be equal, so a shared beginning is not enough.
    for (const CompletedOption& option : CompletedOptions()) known = known || option.name == name;
    EXPECT_TRUE(known) << name;
  }
}

}  // namespace
}  // namespace korvane
