#include <gtest/gtest.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fakes/test_support.h"
#include "platform/linux/software/package_architecture_linux.h"
#include "platform/linux/software/rpm_database_linux.h"

namespace korvane {
namespace {

using testing::TempDir;
using testing::WriteFile;

bool Run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

// Builds two empty packages with rpmbuild and records them in a database of
// their own; false when the rpm tools are not installed.
bool MakeDatabase(const TempDir& dir, const std::string& database) {
  if (!Run("command -v rpmbuild") || !Run("command -v rpm")) return false;
  WriteFile(dir.File("hello.spec"),
            "Name: korvane-hello\nVersion: 1.2\nRelease: 3\nEpoch: 2\nSummary: t\nLicense: MIT\n"
            "BuildArch: noarch\n%description\nt\n%files\n");
  WriteFile(dir.File("legacy.spec"),
            "Name: korvane-legacy\nVersion: 0.9\nRelease: 1\nSummary: t\nLicense: MIT\n%description\nt\n%files\n");
  const std::string top = " --define '_topdir " + dir.File("top") + "' ";
  const std::string db = " --dbpath " + database + " ";
  return Run("rpmbuild" + top + "-bb " + dir.File("hello.spec")) &&
         Run("rpmbuild" + top + "--target i686 -bb " + dir.File("legacy.spec")) && Run("rpm --initdb" + db) &&
         Run("rpm -i --justdb --nodeps --ignorearch" + db +
             dir.File("top/RPMS/noarch/korvane-hello-1.2-3.noarch.rpm")) &&
         Run("rpm -i --justdb --nodeps --ignorearch" + db + dir.File("top/RPMS/i686/korvane-legacy-0.9-1.i686.rpm"));
}

TEST(RpmDatabaseTest, ListsPackagesInInstallationOrderWithEpochAndRelease) {
  TempDir dir;
  const std::string database = dir.File("rpmdb");
  if (!MakeDatabase(dir, database)) GTEST_SKIP() << "rpm and rpmbuild are not installed";
  const std::vector<RpmPackage> packages = ReadRpmPackages(database);
  ASSERT_EQ(packages.size(), 2u);
  EXPECT_EQ(packages[0].name, "korvane-hello");
  EXPECT_EQ(packages[0].version, "2:1.2-3");
  EXPECT_EQ(packages[0].architecture, "noarch");
  EXPECT_EQ(packages[1].name, "korvane-legacy");
  EXPECT_EQ(packages[1].version, "0.9-1");
  EXPECT_TRUE(Is32BitPackageArchitecture(packages[1].architecture));
}

// Debian's rpm package ships an empty /var/lib/rpm: opening it would write a
// new database into it.
TEST(RpmDatabaseTest, AnAbsentOrEmptyDatabaseFolderIsLeftAlone) {
  TempDir dir;
  const std::string absent = dir.File("no-such-db");
  EXPECT_TRUE(ReadRpmPackages(absent).empty());
  EXPECT_FALSE(std::filesystem::exists(absent));
  const std::string empty = dir.File("empty-db");
  std::filesystem::create_directory(empty);
  EXPECT_TRUE(ReadRpmPackages(empty).empty());
  EXPECT_TRUE(std::filesystem::is_empty(empty));
}

TEST(RpmDatabaseTest, ADamagedDatabaseGivesNothingAndStaysQuiet) {
  TempDir dir;
  WriteFile(dir.File("rpmdb.sqlite"), std::string(4096, '\x5a'));
  ::testing::internal::CaptureStderr();
  std::vector<RpmPackage> packages;
  {
    // librpm 4.18 does not close the sqlite handle of a database it failed
    // to open; that leak is the library's, not ours.
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler library_leak;
#endif
    packages = ReadRpmPackages(dir.path());
  }
  const std::string printed = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(packages.empty());
  EXPECT_EQ(printed, "");
}

}  // namespace
}  // namespace korvane
