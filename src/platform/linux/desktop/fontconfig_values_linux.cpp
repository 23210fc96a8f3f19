#include "platform/linux/desktop/fontconfig_values_linux.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/linux/libs/fontconfig_library_linux.h"
#include "platform/linux/support/files_linux.h"
#include "platform/linux/support/quiet_standard_error_linux.h"
#include "platform/linux/support/source_notes_linux.h"

namespace korvane {
namespace {

constexpr std::string_view kKind = "korvane-fontconfig-cache 1";

// Variables fontconfig reads, and those that place the user's configuration,
// fonts and caches or choose the library.
constexpr std::string_view kFontconfigVariablePrefixes[] = {
    "FONTCONFIG_",      "FC_",        "HOME=", "XDG_CONFIG_HOME=", "XDG_DATA_HOME=", "XDG_CACHE_HOME=",
    "LD_LIBRARY_PATH=", "LD_PRELOAD="};
const IdentityRecipe kRecipe{kFontconfigVariablePrefixes, {}};

struct ConfigDeleter {
  void operator()(FcConfig* config) const { Fontconfig()->FcConfigDestroy(config); }
};
struct PatternDeleter {
  void operator()(FcPattern* pattern) const { Fontconfig()->FcPatternDestroy(pattern); }
};
struct ObjectSetDeleter {
  void operator()(FcObjectSet* set) const { Fontconfig()->FcObjectSetDestroy(set); }
};
struct FontSetDeleter {
  void operator()(FcFontSet* set) const { Fontconfig()->FcFontSetDestroy(set); }
};

void AppendAll(FcStrList* list, std::vector<std::string>& to) {
  if (list == nullptr) return;
  while (const FcChar8* item = Fontconfig()->FcStrListNext(list)) to.emplace_back(reinterpret_cast<const char*>(item));
  Fontconfig()->FcStrListDone(list);
}

std::vector<std::string> Families(const FontconfigLibrary* fc, FcConfig* config) {
  std::vector<std::string> families;
  std::unique_ptr<FcPattern, PatternDeleter> all(fc->FcPatternCreate());
  std::unique_ptr<FcObjectSet, ObjectSetDeleter> family_only(fc->FcObjectSetBuild(FC_FAMILY, nullptr));
  if (!all || !family_only) return families;
  std::unique_ptr<FcFontSet, FontSetDeleter> fonts(fc->FcFontList(config, all.get(), family_only.get()));
  if (!fonts) return families;
  for (int i = 0; i < fonts->nfont; ++i) {
    // A font may carry several family names (for example a typographic and
    // a legacy one); each is a family the user can choose.
    FcChar8* family = nullptr;
    for (int n = 0; fc->FcPatternGetString(fonts->fonts[i], FC_FAMILY, n, &family) == FcResultMatch; ++n) {
      families.emplace_back(reinterpret_cast<const char*>(family));
    }
  }
  return families;
}

// fontconfig's answer for a default pattern: whether glyphs are antialiased.
bool Smoothing(const FontconfigLibrary* fc, FcConfig* config) {
  std::unique_ptr<FcPattern, PatternDeleter> pattern(fc->FcPatternCreate());
  if (!pattern) return false;
  fc->FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
  fc->FcDefaultSubstitute(pattern.get());
  FcBool antialias = FcFalse;
  return fc->FcPatternGetBool(pattern.get(), FC_ANTIALIAS, 0, &antialias) == FcResultMatch && antialias == FcTrue;
}

// Where a user's configuration is read from when it exists; its appearing
// is a change.
std::vector<std::string> UserConfigPlaces() {
  std::vector<std::string> places;
  const char* home = std::getenv("HOME");
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config != nullptr && config[0] == '/') {
    places.push_back(std::string(config) + "/fontconfig");
  } else if (home != nullptr && home[0] == '/') {
    places.push_back(std::string(home) + "/.config/fontconfig");
  }
  if (home != nullptr && home[0] == '/') {
    places.push_back(std::string(home) + "/.fonts.conf");
    places.push_back(std::string(home) + "/.fonts.conf.d");
  }
  return places;
}

// The user's own font folders, which fontconfig scans.
std::vector<std::string> UserFontPlaces() {
  std::vector<std::string> places;
  if (const std::string data = XdgFolder("XDG_DATA_HOME", ".local/share"); !data.empty()) {
    places.push_back(data + "/fonts");
  }
  if (const std::string home = HomeFolder(); !home.empty()) places.push_back(home + "/.fonts");
  return places;
}

// fontconfig opens every file of the user's configuration and font folders
// and would wait for ever on a FIFO there (or read a device without end): the
// first such file, if any. The folders are looked through up to a bound.
std::optional<std::string> SpecialFileAmong(const std::vector<std::string>& places) {
  constexpr size_t kMostEntries = 20000;
  namespace fs = std::filesystem;
  const auto special = [](const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    return !error && fs::exists(status) && !fs::is_regular_file(status) && !fs::is_directory(status);
  };
  size_t seen = 0;
  for (const std::string& place : places) {
    if (special(place)) return place;
    std::error_code error;
    for (fs::recursive_directory_iterator it(place, fs::directory_options::skip_permission_denied, error), end;
         !error && it != end && seen < kMostEntries; it.increment(error), ++seen) {
      if (special(it->path())) return it->path().string();
    }
  }
  return std::nullopt;
}

std::vector<std::string> Encode(const FontconfigValues& values) {
  std::vector<std::string> lines{values.smoothing ? "1" : "0"};
  lines.insert(lines.end(), values.families.begin(), values.families.end());
  return lines;
}

std::optional<FontconfigValues> Decode(const CacheRecord& record) {
  if (record.values.empty() || (record.values[0] != "0" && record.values[0] != "1")) return std::nullopt;
  return FontconfigValues{{record.values.begin() + 1, record.values.end()}, record.values[0] == "1"};
}

}  // namespace

std::optional<FontconfigRead> ReadFontconfig() {
  const FontconfigLibrary* fc = Fontconfig();
  if (fc == nullptr) return std::nullopt;
  std::vector<std::string> user_places = UserConfigPlaces();
  for (std::string& place : UserFontPlaces()) user_places.push_back(std::move(place));
  if (const std::optional<std::string> special = SpecialFileAmong(user_places)) {
    NoteForReport("Skipped the fonts and font smoothing: " + *special + " is no regular file.");
    return std::nullopt;
  }
  // Fontconfig complains on standard error when no cache folder may be
  // written (a user without a home).
  const StandardErrorSilenced quiet;
  // A configuration of our own, loaded from fontconfig's caches and released
  // after it: it sees fonts installed since the last read and leaves the
  // library's global state alone.
  std::unique_ptr<FcConfig, ConfigDeleter> config(fc->FcInitLoadConfigAndFonts());
  if (!config) return std::nullopt;
  FontconfigRead read{{Families(fc, config.get()), Smoothing(fc, config.get())}, UserConfigPlaces()};
  std::vector<std::string>& watched = read.watched;
  const size_t first_config_file = watched.size();
  AppendAll(fc->FcConfigGetConfigFiles(config.get()), watched);
  const size_t last_config_file = watched.size();
  for (size_t i = first_config_file; i < last_config_file; ++i) {
    // The folder of a file also holds the optional files it includes.
    const size_t slash = watched[i].rfind('/');
    if (slash != std::string::npos && slash > 0) watched.push_back(watched[i].substr(0, slash));
  }
  AppendAll(fc->FcConfigGetConfigDirs(config.get()), watched);
  AppendAll(fc->FcConfigGetFontDirs(config.get()), watched);
  Dl_info library{};
  if (dladdr(reinterpret_cast<void*>(fc->FcInitLoadConfigAndFonts), &library) != 0 && library.dli_fname != nullptr &&
      library.dli_fname[0] == '/') {
    watched.emplace_back(library.dli_fname);
  }
  std::sort(watched.begin(), watched.end());
  watched.erase(std::unique(watched.begin(), watched.end()), watched.end());
  return read;
}

FontconfigValues FontconfigValueCache::Values() {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (last_ && IdentityHolds(kRecipe, last_->identity)) {
    if (std::optional<FontconfigValues> values = Decode(*last_)) return *values;
  }
  if (std::optional<CacheRecord> cached = ReadCacheRecord(cache_file_, kKind)) {
    std::optional<FontconfigValues> values = Decode(*cached);
    if (values && IdentityHolds(kRecipe, cached->identity)) {
      last_ = std::move(cached);
      return *values;
    }
  }
  last_.reset();
  std::optional<FontconfigRead> read = read_();
  if (!read) return {};
  CacheRecord record{CurrentIdentity(kRecipe, read->watched), Encode(read->values)};
  if (!cache_file_.empty()) WriteCacheRecord(cache_file_, kKind, record);
  last_ = std::move(record);
  return std::move(read->values);
}

FontconfigValueCache& SharedFontconfigValues() {
  static FontconfigValueCache cache(UserCacheFile("fontconfig"), ReadFontconfig);
  return cache;
}

}  // namespace korvane
