/*
 * Package lists are parsed here from small samples of what dpkg, pacman, Flatpak, snap and desktop
 * entries keep on disk. Literal texts check the parsers' rules, and temporary folder trees check
 * the readers that find the files. The dpkg tests also hold the piecewise file reader against the
 * whole-text parser, and the caching reader against a file that is replaced and then removed.
 * Lists of apps are flattened to "name|version" strings, so one comparison covers content and
 * count.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "fakes/test_support.h"
#include "platform/linux/software/desktop_entry_apps_linux.h"
#include "platform/linux/software/dpkg_status_linux.h"
#include "platform/linux/software/flatpak_apps_linux.h"
#include "platform/linux/software/package_architecture_linux.h"
#include "platform/linux/software/pacman_local_linux.h"
#include "platform/linux/software/snap_apps_linux.h"

namespace korvane {
namespace {

using testing::TempDir;
using testing::WriteFile;
namespace fs = std::filesystem;

// The bar stays when a part is empty: an app without a version gives "Tool|", and one that was
// rejected gives just "|".
std::vector<std::string> Texts(const std::vector<InstalledApp>& apps) {
  std::vector<std::string> texts;
  for (const InstalledApp& app : apps) texts.push_back(app.name + "|" + app.version);
  return texts;
}

TEST(DpkgStatusTest, KeepsInstalledPackagesInFileOrder) {
  // Each stanza sets a trap. The indented " Package:" line continues the description and must not
  // rename zlib1g, the deinstalled package must be left out, and the lower-case "status:" must
  // still count. The double empty line must not add a package, and the last stanza must survive
  // without a line end.
  const char* status =
      "Package: zlib1g\n"
      "Status: install ok installed\n"
      "Architecture: amd64\n"
      "Description: compression library\n"
      " Package: not-a-field\n"
      "Version: 1:1.2.13.dfsg-1\n"
      "\n"
      "Package: removed\n"
      "Status: deinstall ok config-files\n"
      "Version: 1.0\n"
      "\n"
      "Package: libc6\n"
      "status: install ok installed\n"
      "Version: 2.36-9\n"
      "Architecture: i386\n"
      "\n"
      "\n"
      "Package: dpkg\n"
      "Status: install ok installed\n"
      "Version: 1.21.22\n"
      "Architecture: amd64";  // no final line end
  const std::vector<DpkgPackage> packages = ParseDpkgStatus(status);
  // A fatal check, because the lines below index the list up to packages[2].
  ASSERT_EQ(packages.size(), 3u);
  EXPECT_EQ(packages[0].name, "zlib1g");
  EXPECT_EQ(packages[0].version, "1:1.2.13.dfsg-1");
  EXPECT_EQ(packages[1].name, "libc6");
  EXPECT_EQ(packages[1].architecture, "i386");
  EXPECT_EQ(packages[2].version, "1.21.22");
  // The list mixes amd64 and i386 packages, as a multiarch system does; the i386 one must not
  // decide the answer.
  EXPECT_EQ(DpkgNativeArchitecture(packages), "amd64");
  EXPECT_TRUE(Is32BitPackageArchitecture("i386"));
  EXPECT_TRUE(Is32BitPackageArchitecture("armhf"));
  EXPECT_FALSE(Is32BitPackageArchitecture("arm64"));
  EXPECT_FALSE(Is32BitPackageArchitecture("all"));
}

// Read in pieces, the file gives what its whole text gives: stanzas cut by a
// piece's end, one longer than a piece, a last one without a final line end.
TEST(DpkgStatusTest, FileReadInPiecesGivesWhatTheWholeTextGives) {
  std::string text;
  for (int i = 0; i < 3000; ++i) {
    text += "Package: p" + std::to_string(i) + "\nStatus: install ok installed\nVersion: " + std::to_string(i) +
            "\nArchitecture: amd64\n";
    // The long line has no leading space and no colon, so it is neither a continuation nor a
    // field. The parser must pass over it and still keep package p1500.
    if (i == 1500) text += "Description: long\n" + std::string(200 * 1024, 'x') + "\n";
    if (i % 7 == 0) text += "\n";  // an extra empty line
    text += "\n";
  }
  text += "Package: last\nStatus: install ok installed\nVersion: 9";
  TempDir dir;
  WriteFile(dir.File("status"), text);
  const std::optional<std::vector<DpkgPackage>> read = ReadDpkgStatusFile(dir.File("status"));
  ASSERT_TRUE(read.has_value());
  const std::vector<DpkgPackage> whole = ParseDpkgStatus(text);
  ASSERT_EQ(read->size(), whole.size());
  // The loop makes 3000 packages and "last" adds one. The fixed number matters because comparing
  // the two readers with each other would not notice a package that both of them lose.
  ASSERT_EQ(whole.size(), 3001u);
  for (size_t i = 0; i < whole.size(); ++i) {
    EXPECT_EQ((*read)[i].name, whole[i].name);
    EXPECT_EQ((*read)[i].version, whole[i].version);
    EXPECT_EQ((*read)[i].architecture, whole[i].architecture);
  }
  // A missing file gives no value at all, which a caller can tell apart from a file that lists no
  // packages.
  EXPECT_FALSE(ReadDpkgStatusFile(dir.File("missing")).has_value());
}

// The status file is parsed once while it is the same file; dpkg's way of
// changing it (a new file renamed over it) gives the new packages.
TEST(DpkgStatusTest, ReaderParsesTheFileOnceWhileItIsTheSame) {
  TempDir dir;
  const std::string status = dir.File("status");
  WriteFile(status, "Package: dpkg\nStatus: install ok installed\nVersion: 1.0\n");
  DpkgStatusReader reader(status);
  const auto first = reader.Packages();
  ASSERT_EQ(first->size(), 1u);
  EXPECT_EQ(reader.Packages(), first);  // the same list, not parsed again
  WriteFile(dir.File("status-new"), "Package: dpkg\nStatus: install ok installed\nVersion: 2.0\n");
  // Both texts have the same length, so the file's size alone cannot reveal the change. The rename
  // puts a different file under the old name in one step.
  ASSERT_EQ(std::rename(dir.File("status-new").c_str(), status.c_str()), 0);
  const auto second = reader.Packages();
  ASSERT_EQ(second->size(), 1u);
  EXPECT_EQ((*second)[0].version, "2.0");
  EXPECT_EQ((*first)[0].version, "1.0");  // a list handed out stays as it was
  // Once the file is gone the reader must give an empty list and not fall back on the packages it
  // parsed last.
  std::remove(status.c_str());
  EXPECT_TRUE(reader.Packages()->empty());
}

TEST(DpkgStatusTest, EmptyOrHalfInstalledGivesNothing) {
  EXPECT_TRUE(ParseDpkgStatus("").empty());
  EXPECT_TRUE(ParseDpkgStatus("Package: x\nStatus: install reinstreq half-installed\n").empty());
  // An installed stanza without a Package field has no name to report and is dropped.
  EXPECT_TRUE(ParseDpkgStatus("Status: install ok installed\nVersion: 1\n").empty());
}

TEST(PacmanLocalTest, ReadsNameAndVersionOfEveryPackageFolder) {
  TempDir dir;
  fs::create_directories(dir.File("zstd-1.5.5-1"));
  fs::create_directories(dir.File("acl-2.3.1-3"));
  // In a desc file the value stands on the line after its %KEY% line. Here %BASE% follows the
  // wanted fields, and in the next one %FILENAME% precedes them, so a value must be tied to its
  // own key.
  WriteFile(dir.File("zstd-1.5.5-1/desc"), "%NAME%\nzstd\n\n%VERSION%\n1.5.5-1\n\n%BASE%\nzstd\n");
  WriteFile(dir.File("acl-2.3.1-3/desc"), "%FILENAME%\nacl.pkg\n\n%NAME%\nacl\n\n%VERSION%\n2.3.1-3");
  // This plain file lies beside the package folders and must not show up as a package.
  WriteFile(dir.File("ALPM_DB_VERSION"), "9\n");
  // The result is compared unsorted: zstd was created first, yet acl must come first, so the
  // reader has to return a stable order by name.
  EXPECT_EQ(Texts(ReadPacmanPackages(dir.path())), (std::vector<std::string>{"acl|2.3.1-3", "zstd|1.5.5-1"}));
  EXPECT_TRUE(ReadPacmanPackages(dir.File("absent")).empty());
  // A %NAME% line at the very end has no value line after it, so the name stays empty and nothing
  // is read past the text.
  EXPECT_EQ(ParsePacmanDesc("%VERSIONX%\n1\n%NAME%").name, "");
}

TEST(FlatpakAppsTest, TakesIdAndNewestReleaseVersion) {
  TempDir dir;
  const std::string gimp = dir.File("app/org.gimp.GIMP/x86_64/stable/abc123/files/share/metainfo");
  fs::create_directories(gimp);
  // Link targets are relative to the folder that holds the link. Together the two links make
  // current/active lead to x86_64/stable/abc123, where the metainfo file lies.
  fs::create_directory_symlink("x86_64/stable", dir.File("app/org.gimp.GIMP/current"));
  fs::create_directory_symlink("abc123", dir.File("app/org.gimp.GIMP/x86_64/stable/active"));
  WriteFile(gimp + "/org.gimp.GIMP.metainfo.xml",
            "<component><releases><release version=\"2.10.38\" date=\"2024\"/>"
            "<release version=\"2.10.36\"/></releases></component>");
  // An app folder without any metainfo is still an installed app; it is listed by its id with an
  // empty version.
  fs::create_directories(dir.File("app/org.example.NoInfo"));
  std::vector<std::string> texts = Texts(ReadFlatpakApps(dir.path()));
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<std::string>{"org.example.NoInfo|", "org.gimp.GIMP|2.10.38"}));
}

TEST(SnapAppsTest, ReadsTopLevelNameAndVersion) {
  // The indented "name: inner" belongs to a tool inside the snap and must not replace core22. The
  // quotes around the version are dropped.
  EXPECT_EQ(Texts({ParseSnapYaml("name: core22\nversion: '20240111'\napps:\n  tool:\n    name: inner\n")}),
            std::vector<std::string>{"core22|20240111"});
  TempDir dir;
  fs::create_directories(dir.File("firefox/4173/meta"));
  fs::create_directory_symlink("4173", dir.File("firefox/current"));
  WriteFile(dir.File("firefox/4173/meta/snap.yaml"), "name: firefox\nversion: \"124.0-1\"\n");
  // A folder without a current link or a snap.yaml, like this one, is no snap and gives no entry.
  fs::create_directories(dir.File("bin"));
  EXPECT_EQ(Texts(ReadSnaps(dir.path())), std::vector<std::string>{"firefox|124.0-1"});
}

TEST(DesktopEntryAppsTest, NameAndStatedVersionOfApplications) {
  struct Case {
    const char* entry;
    const char* expected;
  };
  // Version= in a desktop entry states the version of the specification, so "Editor" gets none;
  // X-AppImage-Version does name the application's own, giving "Tool|3.1". Name[de] must not
  // replace Name. Links, hidden entries and names found only in another group give an empty app.
  const Case cases[] = {
      {"[Desktop Entry]\nType=Application\nVersion=1.0\nName=Editor\nName[de]=Bearbeiter\n", "Editor|"},
      {"[Desktop Entry]\nName = Tool\nType=Application\nX-AppImage-Version=3.1\n", "Tool|3.1"},
      {"[Desktop Entry]\nType=Link\nName=Site\n", "|"},
      {"[Desktop Entry]\nType=Application\nName=Gone\nHidden=true\n", "|"},
      {"[Desktop Action New]\nName=New Window\n[Desktop Entry]\nType=Application\n", "|"},
  };
  for (const Case& c : cases) EXPECT_EQ(Texts({ParseDesktopEntryApp(c.entry)})[0], c.expected) << c.entry;

  TempDir dir;
  WriteFile(dir.File("tool.desktop"), "[Desktop Entry]\nType=Application\nName=Tool\n");
  // The content would pass as an application, so only the file's extension can keep it out.
  WriteFile(dir.File("notes.txt"), "[Desktop Entry]\nType=Application\nName=Notes\n");
  EXPECT_EQ(Texts(ReadDesktopEntryApps(dir.path())), std::vector<std::string>{"Tool|"});
}

}  // namespace
}  // namespace korvane
