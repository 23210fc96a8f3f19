#pragma once
// The values the report takes from fontconfig: the family names of the
// installed fonts and whether glyphs are antialiased by default. Reading them
// means parsing fontconfig's whole configuration (tens of XML files) and
// loading the library with its own dependencies, which is most of a report's
// work; so one read serves both values, and the result is kept in a per-user
// cache file together with what fontconfig itself checks to decide that its
// configuration and font list are current: the configuration files and
// folders, the font folders (a font added or removed changes its folder),
// the user's configuration places, the library and the variables that steer
// it. The cache is used only while all of these are unchanged.

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/linux/support/stamped_cache_linux.h"

namespace korvane {

struct FontconfigValues {
  std::vector<std::string> families;  // every family name of every font, in fontconfig's order
  bool smoothing = false;
  bool operator==(const FontconfigValues&) const = default;
};

struct FontconfigRead {
  FontconfigValues values;
  std::vector<std::string> watched;  // files and folders whose change means other values
};

// Reads fontconfig itself; nothing when the library is missing.
std::optional<FontconfigRead> ReadFontconfig();

class FontconfigValueCache {
 public:
  using Reader = std::function<std::optional<FontconfigRead>()>;
  // cache_file empty: kept in this process only.
  FontconfigValueCache(std::string cache_file, Reader read)
      : cache_file_(std::move(cache_file)), read_(std::move(read)) {}

  // The values while what produced them is unchanged (the last ones of this
  // process, else the cache file's), otherwise read again and kept. Safe to
  // call from several threads.
  FontconfigValues Values();

 private:
  std::string cache_file_;
  Reader read_;
  std::mutex mutex_;
  std::optional<CacheRecord> last_;
};

// The process's cache: the user's cache file over fontconfig itself.
FontconfigValueCache& SharedFontconfigValues();

}  // namespace korvane
