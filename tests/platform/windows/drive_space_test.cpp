// The space of a drive is that of its root, wherever the current folder of
// the drive is: under Wine drive Z: is the host's /, and /dev/shm below it is
// a file system of its own.

#include <gtest/gtest.h>
#include <windows.h>

#include <optional>

#include "platform/platform.h"
#include "platform/windows/wine_tools.h"

namespace korvane {
namespace {

// Back to the folder the test started in on every path.
class InFolder {
 public:
  explicit InFolder(const wchar_t* folder) {
    GetCurrentDirectoryW(MAX_PATH, saved_);
    ok_ = SetCurrentDirectoryW(folder) != 0;
  }
  ~InFolder() { SetCurrentDirectoryW(saved_); }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;
  bool ok() const { return ok_; }

 private:
  wchar_t saved_[MAX_PATH] = {};
  bool ok_ = false;
};

std::optional<ULONGLONG> TotalBytes(const wchar_t* path) {
  ULARGE_INTEGER available{};
  ULARGE_INTEGER total{};
  ULARGE_INTEGER free{};
  if (!GetDiskFreeSpaceExW(path, &available, &total, &free)) return std::nullopt;
  return total.QuadPart;
}

TEST(DriveSpaceTest, RootOfTheDriveNotItsCurrentFolder) {
  if (!testing::WinePrefixFolder()) GTEST_SKIP() << "drive Z: is the host's / only under Wine";
  const std::optional<ULONGLONG> root = TotalBytes(L"Z:\\");
  const std::optional<ULONGLONG> shm = TotalBytes(L"Z:\\dev\\shm\\");
  if (!root || !shm) GTEST_SKIP() << "Z:\\ or Z:\\dev\\shm cannot be measured";
  if (*root == *shm) GTEST_SKIP() << "/dev/shm is as large as /: nothing tells them apart";
  const InFolder in_shm(L"Z:\\dev\\shm");
  ASSERT_TRUE(in_shm.ok());
  const std::optional<DiskSpace> space = MakeNativePlatform()->drives->Space("Z:");
  ASSERT_TRUE(space.has_value());
  EXPECT_EQ(space->total_bytes, *root);
}

}  // namespace
}  // namespace korvane
