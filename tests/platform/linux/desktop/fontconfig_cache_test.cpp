// The fontconfig values (font families, smoothing) are read once and kept in
// a per-user cache while the files and folders fontconfig read are unchanged.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>

#include "fakes/test_support.h"
#include "platform/linux/desktop/fontconfig_values_linux.h"
#include "platform/linux/scoped_variable.h"

namespace korvane {
namespace {

using testing::ReadFile;
using testing::ScopedVariable;
using testing::TempDir;
using testing::WriteFile;

class FontconfigCacheTest : public ::testing::Test {
 protected:
  FontconfigCacheTest() {
    mkdir(fonts_.c_str(), 0755);
    WriteFile(config_, "<fontconfig/>");
  }

  // A cache as a new process has it; the reader gives the family "Face <n>"
  // on its n-th read, smoothing on odd reads.
  FontconfigValueCache Cache() {
    return FontconfigValueCache(cache_file_, [this]() -> std::optional<FontconfigRead> {
      ++reads_;
      return FontconfigRead{{{"Face " + std::to_string(reads_), "Other"}, reads_ % 2 == 1},
                            {config_, fonts_, dir_.File("user-config")}};
    });
  }

  std::string FirstFamily(FontconfigValueCache& cache) {
    const FontconfigValues values = cache.Values();
    return values.families.empty() ? "" : values.families.front();
  }

  TempDir dir_;
  std::string config_ = dir_.File("fonts.conf");
  std::string fonts_ = dir_.File("fonts");
  std::string cache_file_ = dir_.File("cache/korvane/fontconfig");
  int reads_ = 0;
};

TEST_F(FontconfigCacheTest, UnchangedFilesGiveTheKeptValuesInThisAndTheNextProcess) {
  FontconfigValueCache first = Cache();
  const FontconfigValues read = first.Values();
  EXPECT_EQ(read, (FontconfigValues{{"Face 1", "Other"}, true}));
  EXPECT_EQ(first.Values(), read);  // the smoothing and the families from one read
  FontconfigValueCache next = Cache();
  EXPECT_EQ(next.Values(), read);
  EXPECT_EQ(reads_, 1);
}

// Each change makes the next read (in this process, and in the next one from
// the rewritten file) see fontconfig again.
TEST_F(FontconfigCacheTest, AChangeOrABrokenFileMeansANewRead) {
  const std::function<bool()> changes[] = {
      [&] { return WriteFile(config_, "<fontconfig><dir>/x</dir></fontconfig>"), true; },  // configuration edited
      [&] { return WriteFile(fonts_ + "/new.ttf", "font"), true; },                        // a font installed
      [&] { return mkdir(dir_.File("user-config").c_str(), 0700) == 0; },                  // user configuration made
      [&] { return unlink(config_.c_str()) == 0; },                                        // a file gone
      [&] {
        setenv("FONTCONFIG_FILE", "/elsewhere/fonts.conf", 1);  // a variable that steers fontconfig
        return true;
      },
  };
  ScopedVariable restore("FONTCONFIG_FILE", nullptr);
  FontconfigValueCache cache = Cache();
  for (const auto& change : changes) {
    cache.Values();
    const int before = reads_;
    ASSERT_TRUE(change()) << "change " << &change - changes;
    const std::string fresh = "Face " + std::to_string(before + 1);
    EXPECT_EQ(FirstFamily(cache), fresh) << "change " << &change - changes;
    FontconfigValueCache next = Cache();
    EXPECT_EQ(FirstFamily(next), fresh) << "the rewritten file holds, change " << &change - changes;
    EXPECT_EQ(reads_, before + 1);
  }
}

// The file with the line that starts with `key` replaced.
std::string WithLine(const std::string& text, const std::string& key, const std::string& line) {
  const size_t at = text.find("\n" + key) + 1;
  return text.substr(0, at) + line + text.substr(text.find('\n', at));
}

TEST_F(FontconfigCacheTest, ABrokenOrForeignFileIsIgnoredAndReplaced) {
  Cache().Values();
  const std::string good = ReadFile(cache_file_);
  const std::string broken[] = {
      "",
      std::string("\x7f") + "ELF garbage",
      good.substr(0, good.size() / 2),                                 // cut short
      WithLine(good, "value ", "value x"),                             // smoothing neither 0 nor 1
      WithLine(good, "environment ", "environment 0000000000000000"),  // another environment
      "korvane-opengl-cache 2" + good.substr(good.find('\n')),         // another cache's file
  };
  for (const std::string& text : broken) {
    WriteFile(cache_file_, text);
    const int before = reads_;
    FontconfigValueCache cache = Cache();
    EXPECT_EQ(FirstFamily(cache), "Face " + std::to_string(before + 1)) << "file " << &text - broken;
    EXPECT_NE(ReadFile(cache_file_).find("value Face " + std::to_string(before + 1)), std::string::npos);
  }
  if (geteuid() == 0 && chown(cache_file_.c_str(), 65534, 65534) == 0) {  // someone else's file
    const int before = reads_;
    FontconfigValueCache cache = Cache();
    EXPECT_EQ(FirstFamily(cache), "Face " + std::to_string(before + 1));
  }
}

TEST_F(FontconfigCacheTest, AnUnwritableCacheFolderStillGivesTheValues) {
  WriteFile(dir_.File("blocker"), "a file where the folder should be");
  cache_file_ = dir_.File("blocker/korvane/fontconfig");
  FontconfigValueCache cache = Cache();
  EXPECT_EQ(FirstFamily(cache), "Face 1");
  EXPECT_EQ(FirstFamily(cache), "Face 1");  // kept in the process
  FontconfigValueCache next = Cache();
  EXPECT_EQ(FirstFamily(next), "Face 2");  // nothing could be kept on disk
  cache_file_.clear();                     // no home at all
  FontconfigValueCache homeless = Cache();
  EXPECT_EQ(FirstFamily(homeless), "Face 3");
}

// The live read watches what fontconfig itself read: its configuration files
// and font folders.
TEST(FontconfigReadTest, WatchesTheConfigurationAndFontFolders) {
  const std::optional<FontconfigRead> read = ReadFontconfig();
  if (!read) {
    GTEST_SKIP() << "fontconfig is not installed";
  }
  const auto watches = [&](const std::string& path) {
    return std::find(read->watched.begin(), read->watched.end(), path) != read->watched.end();
  };
  if (access("/etc/fonts/fonts.conf", R_OK) == 0 && std::getenv("FONTCONFIG_FILE") == nullptr) {
    EXPECT_TRUE(watches("/etc/fonts/fonts.conf"));
  }
  if (access("/usr/share/fonts", R_OK) == 0) {
    EXPECT_TRUE(watches("/usr/share/fonts"));
  }
  EXPECT_TRUE(std::any_of(read->watched.begin(), read->watched.end(),
                          [](const std::string& path) { return path.find("libfontconfig") != std::string::npos; }));
}

}  // namespace
}  // namespace korvane
