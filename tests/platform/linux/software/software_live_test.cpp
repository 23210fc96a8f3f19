// The Linux sources against the system's own tools on this machine.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "fakes/test_support.h"
#include "platform/linux/desktop/fonts_linux.h"
#include "platform/linux/scoped_variable.h"
#include "platform/linux/software/software_linux.h"

namespace korvane {
namespace {

// The standard output of a command, or nothing when it cannot run.
std::optional<std::string> CommandOutput(const std::string& command) {
  // The shell's error output is thrown away, so a missing tool does not clutter the test log.
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  std::string output;
  char buffer[4096];
  // Reading goes on until fread returns 0, and only then is the pipe closed, so the command can
  // finish writing and its exit status is meaningful. Appending by count keeps short reads intact.
  for (size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, got);
  // A shell that cannot find the command still starts, so popen succeeds; the nonzero exit status
  // is what tells the tests to skip.
  if (pclose(pipe) != 0) return std::nullopt;
  return output;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(SoftwareLiveTest, MachineAppsHoldEveryPackageDpkgQueryLists) {
  const auto native = CommandOutput("dpkg --print-architecture");
  // The doubled backslashes pass \t and \n on as two characters each, which dpkg-query itself
  // turns into tabs and line ends.
  const auto listed =
      CommandOutput("dpkg-query -W -f '${db:Status-Status}\\t${Package}\\t${Architecture}\\t${Version}\\n'");
  if (!native || !listed) GTEST_SKIP() << "dpkg-query is not available here";
  const std::string arch = native->substr(0, native->find('\n'));
  std::vector<std::string> expected;
  for (const std::string& line : SplitLines(*listed)) {
    std::istringstream fields(line);
    std::string status, name, package_arch, version;
    std::getline(fields, status, '\t');
    std::getline(fields, name, '\t');
    std::getline(fields, package_arch, '\t');
    std::getline(fields, version, '\t');
    // dpkg-query also lists packages that were removed but left their configuration behind; these
    // are not apps.
    if (status != "installed") continue;
    // Packages of a foreign architecture are expected with it in the name: on amd64, libc6 for
    // i386 becomes "libc6:i386", while an "all" package keeps its plain name.
    if (package_arch != arch && package_arch != "all") name += ":" + package_arch;
    expected.push_back(name + " " + version);
  }
  ASSERT_FALSE(expected.empty());
  // The dpkg packages come first, before Flatpak apps and snaps.
  const std::vector<InstalledApp> apps = LinuxSoftwareSource().MachineApps();
  // Must be fatal, since the loop below reads apps up to expected.size(). Anything after those
  // entries comes from other sources and is not compared.
  ASSERT_GE(apps.size(), expected.size());
  std::vector<std::string> got;
  for (size_t i = 0; i < expected.size(); ++i) got.push_back(apps[i].name + " " + apps[i].version);
  // Both sides are sorted because only the content is checked here, not the order within the dpkg
  // packages.
  std::sort(expected.begin(), expected.end());
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, expected);
}

TEST(SoftwareLiveTest, FontFamiliesAreThoseFcListNames) {
  const auto listed = CommandOutput("fc-list : family");
  if (!listed) GTEST_SKIP() << "fc-list is not available here";
  // fc-list prints a line per font, so a family with several styles repeats; the set keeps each
  // name once.
  std::set<std::string> expected;
  for (const std::string& line : SplitLines(*listed)) {
    std::istringstream names(line);
    // One font may carry several family names separated by commas, and each of them counts as a
    // family.
    for (std::string name; std::getline(names, name, ',');) expected.insert(name);
  }
  const std::vector<std::string> families = LinuxFontSource().FontFamilies();
  EXPECT_EQ(std::set<std::string>(families.begin(), families.end()), expected);
}

// The user's own sources are found through the XDG folders.
TEST(SoftwareLiveTest, UserSourcesFollowTheXdgFolders) {
  testing::TempDir dir;
  // Both variables are set before the source is built and used, so it finds the folders made below
  // and not those of the user running the test.
  testing::ScopedVariable config("XDG_CONFIG_HOME", dir.File("config").c_str());
  testing::ScopedVariable data("XDG_DATA_HOME", dir.File("data").c_str());
  std::filesystem::create_directories(dir.File("config/autostart"));
  std::filesystem::create_directories(dir.File("config/systemd/user/default.target.wants"));
  std::filesystem::create_directories(dir.File("data/applications"));
  testing::WriteFile(dir.File("config/autostart/.hidden.desktop"), "");
  testing::WriteFile(dir.File("config/systemd/user/sync.service"), "[Service]\nExecStart=%h/bin/sync --watch\n");
  // The target is resolved from the folder that holds the link, so ".." leads from
  // default.target.wants back to systemd/user, where sync.service lies.
  std::filesystem::create_symlink("../sync.service", dir.File("config/systemd/user/default.target.wants/sync.service"));
  testing::WriteFile(dir.File("data/applications/tool.desktop"), "[Desktop Entry]\nType=Application\nName=Tool\n");

  const LinuxSoftwareSource source;
  const std::vector<FolderEntry> startup = source.UserStartupFolder();
  ASSERT_EQ(startup.size(), 1u);
  EXPECT_TRUE(startup[0].hidden);
  const std::vector<AutoRunEntry> runs = source.UserRuns();
  ASSERT_EQ(runs.size(), 1u);
  // The unit is named after its link, and %h stays as written instead of being replaced by the
  // home folder.
  EXPECT_EQ(runs[0].name + ": " + runs[0].command, "sync.service: %h/bin/sync --watch");
  const std::vector<InstalledApp> apps = source.UserApps();
  ASSERT_EQ(apps.size(), 1u);
  EXPECT_EQ(apps[0].name, "Tool");
}

}  // namespace
}  // namespace korvane
