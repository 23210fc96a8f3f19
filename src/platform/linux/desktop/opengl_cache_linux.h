#pragma once
// The OpenGL version is costly to read (a driver such as llvmpipe loads a
// compiler) and changes only when the driver does. So it is kept per user
// in a small cache file together with the identity of what produced it: the
// files the probe had mapped (with inode, size and modification time), the
// render devices present and the environment variables that steer the
// driver. The cached text is used only while all of these are unchanged;
// otherwise the probe runs again and the file is rewritten atomically. A
// file that does not parse, is not the user's own or is not a plain file is
// ignored and replaced.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace korvane {

struct OpenGlProbeResult {
  std::string version;                    // empty: no driver gave one (not cached)
  std::vector<std::string> mapped_files;  // files in the process after the probe
};

struct OpenGlCachePlaces {
  std::string cache_file;                      // empty: no cache (no home)
  std::string render_devices = "/dev/dri";     // its entries are part of the identity
  std::vector<std::string> driver_folders = {  // folders whose listing picks the driver
      "/usr/share/glvnd/egl_vendor.d", "/etc/glvnd/egl_vendor.d"};
};

// $XDG_CACHE_HOME/korvane/opengl-version (else ~/.cache/...), empty
// without either.
std::string DefaultOpenGlCacheFile();

// The files mapped into this process, from /proc/self/maps, without those
// that change on their own (caches, temporary and run-time files).
std::vector<std::string> MappedFilesOfThisProcess();

// The cached version while its identity holds.
std::optional<std::string> KeptOpenGlVersion(const OpenGlCachePlaces& places);

// The probe's version, kept in the cache (rewritten atomically).
std::string ProbeAndKeepOpenGlVersion(const OpenGlCachePlaces& places, const std::function<OpenGlProbeResult()>& probe);

// The cached version while its identity holds, else the probe's (and the
// cache rewritten). Never fails: a cache that cannot be read or written
// only costs the probe.
std::string CachedOpenGlVersion(const OpenGlCachePlaces& places, const std::function<OpenGlProbeResult()>& probe);

}  // namespace korvane
