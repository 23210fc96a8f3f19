// Files a user can put in place are read without waiting and within a size
// limit: a FIFO, a device or a link to /dev/zero is refused at once, and a
// value lost that way is named in the report's remarks.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "fakes/test_support.h"
#include "platform/linux/support/files_linux.h"
#include "platform/linux/support/source_notes_linux.h"
#include "platform/linux/support/stamped_cache_linux.h"

namespace korvane {
namespace {

using testing::TempDir;
using testing::WriteFile;

TEST(BoundedFilesTest, OnlyRegularFilesWithinTheLimitAreRead) {
  TempDir dir;
  WriteFile(dir.File("small"), "12345");
  ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", dir.File("zero"));
  std::filesystem::create_symlink(dir.File("fifo"), dir.File("to-fifo"));
  const struct {
    std::string path;
    size_t limit;
    std::optional<std::string> text;
    FileRefusal refusal;
  } cases[] = {
      {dir.File("small"), 5, "12345", FileRefusal::kNone},
      {dir.File("small"), 4, std::nullopt, FileRefusal::kTooLarge},
      {dir.File("fifo"), 1 << 20, std::nullopt, FileRefusal::kNotRegular},
      {dir.File("to-fifo"), 1 << 20, std::nullopt, FileRefusal::kNotRegular},
      {dir.File("zero"), 1 << 20, std::nullopt, FileRefusal::kNotRegular},
      {dir.File("missing"), 1 << 20, std::nullopt, FileRefusal::kCannotOpen},
      {dir.path(), 1 << 20, std::nullopt, FileRefusal::kNotRegular},
      // Files of /proc say 0 bytes: the limit holds while they are read.
      {"/proc/self/maps", 16, std::nullopt, FileRefusal::kTooLarge},
  };
  for (const auto& c : cases) {
    FileRefusal refusal = FileRefusal::kNone;
    EXPECT_EQ(ReadWholeFile(c.path, c.limit, &refusal), c.text) << c.path;
    EXPECT_EQ(refusal, c.refusal) << c.path;
  }
  EXPECT_TRUE(ReadWholeFile("/proc/self/maps").has_value());
}

TEST(BoundedFilesTest, AUserFileThatIsRefusedIsNamedInTheRemarks) {
  TempDir dir;
  ASSERT_EQ(mkfifo(dir.File("user-dirs.dirs").c_str(), 0600), 0);
  const auto remarks = LinuxSourceRemarks();
  remarks->Take();
  EXPECT_EQ(ReadUserFile(dir.File("user-dirs.dirs"), 1024), std::nullopt);
  EXPECT_EQ(ReadUserFile(dir.File("missing"), 1024), std::nullopt);
  EXPECT_EQ(remarks->Take(),
            std::vector<std::string>{"Skipped " + dir.File("user-dirs.dirs") + ": it is no regular file."});
}

TEST(BoundedFilesTest, ACacheFileThatIsAFifoOrADeviceIsNoCache) {
  TempDir dir;
  ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", dir.File("zero"));
  EXPECT_EQ(ReadCacheRecord(dir.File("fifo"), "kind"), std::nullopt);
  EXPECT_EQ(ReadCacheRecord(dir.File("zero"), "kind"), std::nullopt);
}

}  // namespace
}  // namespace korvane
