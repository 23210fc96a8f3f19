// The drive section against the kernel: an ext4 image with a known label and
// UUID, loop-mounted in a mount namespace of its own. Needs root.

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "fakes/fake_platform.h"
#include "fakes/test_support.h"
#include "platform/linux/child_process.h"
#include "platform/linux/storage/drives_linux.h"
#include "report/sections/network_drive_sections.h"
#include "report/section_lines.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using testing::RunCommand;
using testing::RunInChild;

constexpr const char* kLabel = "KORVANE TEST";
// The first 32 bits have the top bit set: they print above 2147483647.
constexpr const char* kUuid = "f2345678-9abc-4def-8123-456789abcdef";
constexpr const char* kSerial = "4063516280";
constexpr uint64_t kMiB = 1048576;
constexpr size_t kWrittenMiB = 16;

void Check(bool ok, const std::string& what) {
  if (!ok) throw std::runtime_error(what);
}

std::string DrivesInfo(const LinuxDriveSource::Paths& paths) {
  testing::ScopedReportEnvironment env;
  testing::FakePlatform fake;
  fake.platform.drives = std::make_unique<LinuxDriveSource>(paths);
  return testing::SectionText(GetDriveInformation, fake.platform);
}

// The four lines of the drive at the mount point, or none.
std::vector<std::string> DriveBlock(const std::string& section, const std::string& mount_point) {
  const auto lines = testing::SplitCrLf(section);
  for (size_t i = 0; i + 3 < lines.size(); ++i) {
    if (lines[i].rfind("Fixed Drive: " + mount_point + " = ", 0) == 0)
      return {lines.begin() + i, lines.begin() + i + 4};
  }
  return {};
}

bool LoopStillAttached(const std::string& image) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/sys/block", error)) {
    const std::string backing = entry.path() / "loop/backing_file";
    if (fs::exists(backing, error) && testing::ReadFile(backing).rfind(image, 0) == 0) return true;
  }
  return false;
}

class LoopVolumeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to loop-mount a file system";
    // The folders must be open to an unprivileged reader too.
    fs::permissions(dir_.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    image_ = dir_.File("volume.img");
    mount_point_ = dir_.File("mnt");
    fs::create_directory(mount_point_);
    testing::WriteFile(image_, "");
    fs::resize_file(image_, 64 * kMiB);
    if (RunCommand({"mkfs.ext4", "-q", "-L", kLabel, "-U", kUuid, image_}) != 0) {
      GTEST_SKIP() << "mkfs.ext4 could not make the test file system";
    }
  }
  void TearDown() override { EXPECT_FALSE(LoopStillAttached(image_)) << "loop device left behind"; }

  testing::TempDir dir_;
  std::string image_;
  std::string mount_point_;
};

TEST_F(LoopVolumeTest, MountedExt4ImageIsAFixedDriveWithItsLabelTypeSerialAndSizes) {
  // Everything from the mount on happens in a child with its own mount
  // namespace: when it ends, the mount and its loop device go with it.
  const testing::ChildResult result = RunInChild([&] {
    Check(unshare(CLONE_NEWNS) == 0, "unshare(CLONE_NEWNS) failed");
    Check(mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0, "cannot make mounts private");
    Check(RunCommand({"mount", "-o", "loop", image_, mount_point_}) == 0, "mount -o loop failed");
    std::ostringstream answer;
    {
      const int fd = open((mount_point_ + "/data").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
      Check(fd >= 0, "cannot create a file on the volume");
      const std::string block(kMiB, 'x');
      for (size_t i = 0; i < kWrittenMiB; ++i) Check(write(fd, block.data(), block.size()) == ssize_t(kMiB), "write");
      fsync(fd);
      close(fd);
    }
    struct statvfs figures {};
    Check(statvfs(mount_point_.c_str(), &figures) == 0, "statvfs failed");
    answer << figures.f_blocks * figures.f_frsize << " " << figures.f_bfree * figures.f_frsize << " "
           << figures.f_bavail * figures.f_frsize << "\n";
    answer << DrivesInfo({}) << "\f";

    // Unprivileged, the device cannot be opened: label and UUID come from
    // udev's links, laid out here as udev would.
    struct stat mounted {};
    Check(stat(mount_point_.c_str(), &mounted) == 0, "stat failed");
    const std::string node = "/dev/loop" + std::to_string(minor(mounted.st_dev));
    const std::string udev = dir_.File("disk");
    fs::create_directories(udev + "/by-label");
    fs::create_directories(udev + "/by-uuid");
    fs::create_symlink(node, udev + "/by-label/KORVANE\\x20TEST");
    fs::create_symlink(node, udev + "/by-uuid/" + kUuid);
    const testing::ChildResult unprivileged = RunInChild([&] {
      Check(setgroups(0, nullptr) == 0 && setgid(65534) == 0 && setuid(65534) == 0, "cannot drop privileges");
      LinuxDriveSource::Paths paths;
      paths.udev_disk = udev;
      return DrivesInfo(paths);
    });
    Check(unprivileged.succeeded, "unprivileged child: " + unprivileged.output);
    answer << unprivileged.output;
    umount2(mount_point_.c_str(), 0);
    return answer.str();
  });
  ASSERT_TRUE(result.succeeded) << result.output;

  std::istringstream answer(result.output);
  uint64_t total = 0, free = 0, available = 0;
  answer >> total >> free >> available;
  ASSERT_GT(total, 48 * kMiB);
  ASSERT_LE(total, 64 * kMiB);
  // The reserved blocks make free and available differ: the line must show free.
  ASSERT_NE(free / kMiB, available / kMiB);
  ASSERT_GE((total - free) / kMiB, kWrittenMiB);
  const std::vector<std::string> expected = {
      "Fixed Drive: " + mount_point_ + " = Free Space: " + std::to_string(free / kMiB) +
          ", Used Space: " + std::to_string((total - free) / kMiB) + ", Total Space: " + std::to_string(total / kMiB),
      std::string("Volume Name: ") + kLabel, "File System Name: ext4", std::string("Hard Disk Serial: ") + kSerial};

  std::string rest((std::istreambuf_iterator<char>(answer)), std::istreambuf_iterator<char>());
  rest.erase(0, rest.find_first_not_of('\n'));
  const size_t split = rest.find('\f');
  ASSERT_NE(split, std::string::npos);
  EXPECT_EQ(DriveBlock(rest.substr(0, split), mount_point_), expected) << "as root";
  EXPECT_EQ(DriveBlock(rest.substr(split + 1), mount_point_), expected) << "unprivileged";
}

}  // namespace
}  // namespace korvane
