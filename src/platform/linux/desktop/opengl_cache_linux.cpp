/*
 * Keeps the OpenGL version text in a per-user record, so the costly probe is skipped while the
 * driver's identity holds. CachedOpenGlVersion tries KeptOpenGlVersion first and falls back to
 * ProbeAndKeepOpenGlVersion, which runs the probe and records its version with the files and
 * environment behind it. Both sides build the identity from the same DriverRecipe, so what is
 * compared is what was recorded.
 */
#include "platform/linux/desktop/opengl_cache_linux.h"

#include <cstdlib>
#include <fstream>
#include <set>
#include <string_view>

#include "platform/linux/support/stamped_cache_linux.h"

namespace korvane {
namespace {

// Given to both the reading and the writing of a record, so the two must use the same text.
constexpr std::string_view kKind = "korvane-opengl-cache 2";

// Variables that choose or steer the driver.
constexpr std::string_view kDriverVariablePrefixes[] = {"MESA_",    "LIBGL_", "__EGL_",           "__GLX_",
                                                        "GALLIUM_", "EGL_",   "LD_LIBRARY_PATH=", "LD_PRELOAD="};

// Files that change on their own (caches, temporary and run-time files, the
// driver's shader cache) say nothing about the driver.
bool IsVolatile(const std::string& path) {
  static constexpr std::string_view kVolatilePlaces[] = {"/tmp/", "/var/tmp/", "/var/cache/",
                                                         "/run/", "/dev/",     "/memfd:"};
  for (std::string_view place : kVolatilePlaces) {
    if (path.starts_with(place)) return true;
  }
  const char* cache = std::getenv("XDG_CACHE_HOME");
  // The check for a leading slash also rejects an empty XDG_CACHE_HOME, which as a prefix would
  // match every path and leave no driver files in the identity.
  return path.find("/.cache/") != std::string::npos || (cache != nullptr && cache[0] == '/' && path.starts_with(cache));
}

IdentityRecipe DriverRecipe(const OpenGlCachePlaces& places) {
  return {kDriverVariablePrefixes, places.render_devices};
}

}  // namespace

std::string DefaultOpenGlCacheFile() { return UserCacheFile("opengl-version"); }

std::vector<std::string> MappedFilesOfThisProcess() {
  // A library is usually mapped in several segments, one line each; the set keeps its path once
  // and in sorted order.
  std::set<std::string> files;
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    // address perms offset device inode path
    const size_t path_at = line.find('/');
    // Anonymous memory and entries such as [heap] have no slash and name no file.
    if (path_at == std::string::npos) continue;
    const std::string path = line.substr(path_at);
    // The kernel adds this suffix when the mapped file has been removed, so the text is no longer
    // a usable path.
    if (path.ends_with(" (deleted)") || IsVolatile(path)) continue;
    files.insert(path);
  }
  return {files.begin(), files.end()};
}

std::optional<std::string> KeptOpenGlVersion(const OpenGlCachePlaces& places) {
  const std::optional<CacheRecord> cached = ReadCacheRecord(places.cache_file, kKind);
  // A record counts only in the shape the writer gives it: exactly one value, not empty.
  if (cached && cached->values.size() == 1 && !cached->values[0].empty() &&
      IdentityHolds(DriverRecipe(places), cached->identity)) {
    return cached->values[0];
  }
  return std::nullopt;
}

std::string ProbeAndKeepOpenGlVersion(const OpenGlCachePlaces& places,
                                      const std::function<OpenGlProbeResult()>& probe) {
  // The probe has to run before the identity is taken, because the files it loaded are part of
  // that identity.
  const OpenGlProbeResult result = probe();
  // An empty version is not recorded, so the next call probes again instead of keeping a failure.
  if (result.version.empty() || places.cache_file.empty()) return result.version;
  std::vector<std::string> files = places.driver_folders;
  for (const std::string& file : result.mapped_files) {
    if (file.find('\n') == std::string::npos) files.push_back(file);
  }
  // A file that is missing now is recorded as missing: its appearing later
  // (a driver installed) is a change too.
  WriteCacheRecord(places.cache_file, kKind,
                   CacheRecord{CurrentIdentity(DriverRecipe(places), files), {result.version}});
  return result.version;
}

std::string CachedOpenGlVersion(const OpenGlCachePlaces& places, const std::function<OpenGlProbeResult()>& probe) {
  if (std::optional<std::string> kept = KeptOpenGlVersion(places)) return *std::move(kept);
  return ProbeAndKeepOpenGlVersion(places, probe);
}

}  // namespace korvane
