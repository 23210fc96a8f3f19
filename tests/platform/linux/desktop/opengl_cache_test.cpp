// The per-user cache of the OpenGL version: kept while what produced it is
// unchanged, probed again otherwise, never trusted when broken or foreign.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "fakes/test_support.h"
#include "platform/linux/desktop/opengl_cache_linux.h"
#include "platform/linux/scoped_variable.h"

namespace korvane {
namespace {

using testing::ReadFile;
using testing::ScopedVariable;
using testing::TempDir;
using testing::WriteFile;

class OpenGlCacheTest : public ::testing::Test {
 protected:
  OpenGlCacheTest() {
    mkdir(dir_.File("dri").c_str(), 0755);
    WriteFile(dir_.File("dri/renderD128"), "");
    WriteFile(driver_, "driver 1");
    places_.cache_file = dir_.File("cache/korvane/opengl-version");
    places_.render_devices = dir_.File("dri");
    places_.driver_folders = {dir_.File("vendors")};  // absent: its appearing is a change
  }

  // The version the cache gives; the probe answers "<n>.0 Fake" on its n-th run.
  std::string Version() {
    return CachedOpenGlVersion(places_, [this] {
      ++probes_;
      return OpenGlProbeResult{std::to_string(probes_) + ".0 Fake", {driver_}};
    });
  }

  TempDir dir_;
  std::string driver_ = dir_.File("libfake_dri.so");
  OpenGlCachePlaces places_;
  int probes_ = 0;
};

TEST_F(OpenGlCacheTest, UnchangedIdentityGivesTheCachedValue) {
  EXPECT_EQ(Version(), "1.0 Fake");
  EXPECT_EQ(Version(), "1.0 Fake");
  EXPECT_EQ(probes_, 1);
  struct stat st {};
  ASSERT_EQ(stat(dir_.File("cache/korvane").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// Each change makes the next read probe again and rewrite the cache, which
// then holds the new value.
TEST_F(OpenGlCacheTest, AChangeOrABrokenFileMeansANewProbe) {
  // Each returns whether it could be made (handing a file to another user needs root).
  const std::function<bool()> changes[] = {
      [&] { return WriteFile(driver_, "driver 2, longer"), true; },      // the driver file changed
      [&] { return unlink(driver_.c_str()) == 0; },                      // or is gone
      [&] { return WriteFile(dir_.File("dri/renderD129"), ""), true; },  // a render device came
      [&] { return mkdir(dir_.File("vendors").c_str(), 0755) == 0; },    // a driver was installed
      [&] { return WriteFile(places_.cache_file, "korvane-opengl-cache 2\nvalue 9.9 Forged\nend\n"), true; },
      [&] {
        return WriteFile(places_.cache_file,
                         "\x7f"
                         "ELF garbage"),
               true;
      },
      [&] { return chown(places_.cache_file.c_str(), 65534, 65534) == 0; },  // someone else's file
  };
  ScopedVariable no_driver_variable("MESA_LOADER_DRIVER_OVERRIDE", nullptr);
  int expected_probes = 0;
  for (const auto& change : changes) {
    WriteFile(driver_, "driver 1");
    Version();
    expected_probes = probes_;
    if (!change()) continue;
    const std::string fresh = std::to_string(expected_probes + 1) + ".0 Fake";
    EXPECT_EQ(Version(), fresh) << "change " << &change - changes;
    EXPECT_EQ(Version(), fresh) << "the rewritten cache holds, change " << &change - changes;
    EXPECT_NE(ReadFile(places_.cache_file).find("value " + fresh), std::string::npos);
  }
  // A variable that steers the driver is part of the identity too.
  const int before = probes_;
  ScopedVariable steer("MESA_LOADER_DRIVER_OVERRIDE", "zink");
  Version();
  EXPECT_EQ(probes_, before + 1);
}

TEST_F(OpenGlCacheTest, AnUnwritableCacheFolderStillGivesTheValue) {
  WriteFile(dir_.File("blocker"), "a file where the folder should be");
  places_.cache_file = dir_.File("blocker/korvane/opengl-version");
  EXPECT_EQ(Version(), "1.0 Fake");
  EXPECT_EQ(Version(), "2.0 Fake");  // nothing could be kept
  places_.cache_file.clear();        // no home at all
  EXPECT_EQ(Version(), "3.0 Fake");
}

TEST(OpenGlCacheFileTest, FollowsTheUsersCacheFolder) {
  ScopedVariable cache("XDG_CACHE_HOME", "/x/cache");
  EXPECT_EQ(DefaultOpenGlCacheFile(), "/x/cache/korvane/opengl-version");
  ScopedVariable no_cache("XDG_CACHE_HOME", nullptr);
  ScopedVariable home("HOME", "/home/u");
  EXPECT_EQ(DefaultOpenGlCacheFile(), "/home/u/.cache/korvane/opengl-version");
  ScopedVariable no_home("HOME", nullptr);
  EXPECT_EQ(DefaultOpenGlCacheFile(), "");
}

}  // namespace
}  // namespace korvane
