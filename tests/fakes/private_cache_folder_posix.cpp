// The Linux back end keeps per-user caches (the OpenGL version, fontconfig's
// values, the counter's rate). Each test process, and every program it
// starts, keeps them in a temporary folder of its own, removed when the
// process ends: a test never reads or writes the user's caches.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "fakes/test_support_native.h"

namespace korvane::testing {
namespace {

class PrivateCacheFolder : public ::testing::Environment {
 public:
  void SetUp() override {
    folder_ = MakeTempFolder();
    setenv("XDG_CACHE_HOME", folder_.c_str(), 1);
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

 private:
  std::string folder_;
};

[[maybe_unused]] ::testing::Environment* const kPrivateCacheFolder =
    ::testing::AddGlobalTestEnvironment(new PrivateCacheFolder);

}  // namespace
}  // namespace korvane::testing
