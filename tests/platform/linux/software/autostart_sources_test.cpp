/*
 * Temporary folders and literal unit texts stand in for a real system here. The unit tests first
 * check how a command is taken out of a unit's text, then how units linked from target folders are
 * gathered with those commands. The last test covers the folder listing, which reports a name, a
 * hidden flag and whether the entry is an ordinary file. Listings are sorted before they are
 * compared, so the tests do not depend on the order in which a folder is read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fakes/test_support.h"
#include "platform/linux/support/folder_entries_linux.h"
#include "platform/linux/software/systemd_enabled_units_linux.h"

namespace korvane {
namespace {

using testing::TempDir;
using testing::WriteFile;
namespace fs = std::filesystem;

TEST(SystemdUnitTest, ExecStartAsWritten) {
  struct Case {
    const char* unit;
    const char* command;
  };
  // Several commands are joined with " ; ", while an empty ExecStart= clears those before it, so
  // /bin/old is gone and /bin/new remains. A backslash at a line's end joins the next line without
  // its indentation. The key counts only inside [Service], and ExecStartPre is a different key.
  const Case cases[] = {
      {"[Unit]\nDescription=x\n[Service]\nExecStart=-/sbin/agetty -o '-p -- \\\\u' $TERM\n",
       "-/sbin/agetty -o '-p -- \\\\u' $TERM"},
      {"[Service]\nExecStart = /bin/a \\\n    --flag\n", "/bin/a  --flag"},
      {"[Service]\nExecStart=/bin/a\nExecStart=/bin/b\n", "/bin/a ; /bin/b"},
      {"[Service]\nExecStart=/bin/old\nExecStart=\nExecStart=/bin/new\n", "/bin/new"},
      {"[Unit]\nExecStart=/not/a/service\n[Timer]\nOnCalendar=daily\n", ""},
      {"[Service]\n# ExecStart=/commented\nExecStartPre=/bin/pre\n", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(UnitExecStart(c.unit), c.command) << c.unit;
}

TEST(SystemdUnitTest, EnabledUnitsOfEveryWantsFolderOnce) {
  TempDir dir;
  WriteFile(dir.File("backup.service"), "[Service]\nExecStart=/usr/bin/backup --all\n");
  fs::create_directories(dir.File("multi-user.target.wants"));
  fs::create_directories(dir.File("graphical.target.wants"));
  fs::create_directories(dir.File("backup.service.d"));
  fs::create_symlink(dir.File("backup.service"), dir.File("multi-user.target.wants/backup.service"));
  fs::create_symlink(dir.File("backup.service"), dir.File("graphical.target.wants/backup.service"));
  // An enabled unit whose file is gone must still be listed under the link's name, with an empty
  // command.
  fs::create_symlink(dir.File("missing.service"), dir.File("graphical.target.wants/broken.service"));
  std::vector<std::string> lines;
  for (const AutoRunEntry& unit : ReadEnabledUnits(dir.path())) lines.push_back(unit.name + ": " + unit.command);
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (std::vector<std::string>{"backup.service: /usr/bin/backup --all", "broken.service: "}));
  EXPECT_TRUE(ReadEnabledUnits(dir.File("absent")).empty());
}

TEST(FolderEntriesTest, TellsOrdinaryFilesAndHiddenEntries) {
  TempDir dir;
  WriteFile(dir.File("app.desktop"), "");
  WriteFile(dir.File(".hidden"), "");
  fs::create_directories(dir.File("folder"));
  // A link is judged by its target: one to a file counts as ordinary, one that leads nowhere as
  // other.
  fs::create_symlink(dir.File("app.desktop"), dir.File("link.desktop"));
  fs::create_symlink(dir.File("nowhere"), dir.File("dangling.desktop"));
  std::vector<std::string> seen;
  for (const FolderEntry& entry : ReadFolderEntries(dir.path())) {
    seen.push_back(entry.name + (entry.ordinary_file ? " file" : " other") + (entry.hidden ? " hidden" : ""));
  }
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<std::string>{".hidden file hidden", "app.desktop file", "dangling.desktop other",
                                            "folder other", "link.desktop file"}));
  EXPECT_TRUE(ReadFolderEntries("").empty());
  EXPECT_TRUE(ReadFolderEntries(dir.File("absent")).empty());
}

}  // namespace
}  // namespace korvane
