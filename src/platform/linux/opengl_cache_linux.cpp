/*
 * Keeps the OpenGL version text in a file, so that the probe runs again only when something about
 * the driver may have changed. CachedOpenGlVersion parses the file, recomputes the identity
 * (driver variables, render devices, file stamps) for the files listed in it, and returns the
 * stored version when both identities are equal. Otherwise it calls the probe and writes a new
 * file for the next call. Serialize and Parse must agree on the line format. A cache that cannot
 * be read or written costs only another probe.
 */
#include "platform/linux/opengl_cache_linux.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string_view>

#include "platform/linux/text_split_linux.h"

extern char** environ;

namespace korvane {
namespace {

// Parse wants exactly this first line, so a new number here makes it refuse files of the older
// format, and they are probed for and written anew.
constexpr std::string_view kHeader = "korvane-opengl-cache 1";
constexpr size_t kLargestCacheFile = 1 << 20;

// Variables that choose or steer the driver.
constexpr std::string_view kDriverVariablePrefixes[] = {"MESA_",    "LIBGL_", "__EGL_",           "__GLX_",
                                                        "GALLIUM_", "EGL_",   "LD_LIBRARY_PATH=", "LD_PRELOAD="};

// A file replaced by a rename usually shows a new inode even when its size and time are the same.
// For a folder, the time moves when entries are added or removed.
struct Stamp {
  std::string path;
  unsigned long long inode = 0, size = 0;
  long long mtime_ns = 0;
  bool operator==(const Stamp&) const = default;
};

// Equality depends on the order within both lists. Devices are sorted, and files keep the order of
// the cache file, which CurrentIdentity repeats when it checks a stored identity.
struct Identity {
  std::string environment;           // FNV-1a of the driver's variables, in hex
  std::vector<std::string> devices;  // render device entries, sorted
  std::vector<Stamp> files;
  bool operator==(const Identity&) const = default;
};

// stat follows links, so the stamp describes the target: a link pointed at another driver file
// changes it. On failure the stamp is left as it was.
bool StampOf(const std::string& path, Stamp& stamp) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return false;
  stamp = {path, static_cast<unsigned long long>(st.st_ino), static_cast<unsigned long long>(st.st_size),
           static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
  return true;
}

std::string DriverEnvironment() {
  uint64_t hash = 1469598103934665603ULL;
  std::vector<std::string_view> entries;
  for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
    const std::string_view entry(*e);
    for (std::string_view prefix : kDriverVariablePrefixes) {
      // No prefix in the list begins another one, so an entry is added at most once. The '=' in
      // the last two keeps out longer variable names that start the same way.
      if (entry.substr(0, prefix.size()) == prefix) entries.push_back(entry);
    }
  }
  // Sorting makes the hash independent of the order in which the variables were set.
  std::sort(entries.begin(), entries.end());
  for (std::string_view entry : entries) {
    for (unsigned char c : entry) hash = (hash ^ c) * 1099511628211ULL;
    // The line end marks where an entry stops; without it "AB", "C" and "A", "BC" would hash
    // alike.
    hash = (hash ^ '\n') * 1099511628211ULL;
  }
  // Sixteen hexadecimal digits and the closing null.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

// A folder that cannot be opened gives the same empty list as an empty one. The sort is needed
// because readdir promises no order.
std::vector<std::string> DeviceEntries(const std::string& folder) {
  std::vector<std::string> entries;
  if (DIR* dir = opendir(folder.c_str())) {
    while (const dirent* entry = readdir(dir)) {
      const std::string_view name = entry->d_name;
      if (name != "." && name != "..") entries.emplace_back(name);
    }
    closedir(dir);
  }
  std::sort(entries.begin(), entries.end());
  return entries;
}

// The identity now, for the given files (those of a cache file, or those
// the probe mapped); a file that is gone makes the identity differ.
Identity CurrentIdentity(const OpenGlCachePlaces& places, const std::vector<std::string>& files) {
  Identity identity{DriverEnvironment(), DeviceEntries(places.render_devices), {}};
  for (const std::string& path : files) {
    Stamp stamp;
    // The mark for a missing file has time -1 and survives Serialize and Parse, so a file missing
    // then and now still matches.
    identity.files.push_back(StampOf(path, stamp) ? stamp : Stamp{path, 0, 0, -1});
  }
  return identity;
}

std::string Serialize(const Identity& identity, const std::string& version) {
  std::ostringstream out;
  out << kHeader << '\n' << "environment " << identity.environment << '\n';
  for (const std::string& device : identity.devices) out << "device " << device << '\n';
  for (const Stamp& s : identity.files) {
    // The path comes last because it may contain blanks; Parse takes the rest of the line for it.
    out << "file " << s.inode << ' ' << s.size << ' ' << s.mtime_ns << ' ' << s.path << '\n';
  }
  out << "version " << version << '\n' << "end\n";
  return out.str();
}

// Strict: every line known, the end mark last; anything else is no cache.
bool Parse(const std::string& text, Identity& identity, std::string& version) {
  const std::vector<std::string_view> lines = SplitText(text, '\n');
  if (text.empty() || text.back() != '\n' || lines.size() < 3 || lines.front() != kHeader || lines.back() != "end") {
    return false;
  }
  bool has_version = false;
  // Starts after the heading and stops before the end mark, both checked above.
  for (size_t i = 1; i + 1 < lines.size(); ++i) {
    const std::string_view line = lines[i];
    const size_t blank = line.find(' ');
    if (blank == std::string_view::npos) return false;
    const std::string_view key = line.substr(0, blank);
    const std::string value(line.substr(blank + 1));
    if (key == "environment") {
      identity.environment = value;
    } else if (key == "device") {
      identity.devices.push_back(value);
    } else if (key == "file") {
      Stamp s;
      int consumed = 0;
      // %n is not counted in the result, so 3 means that all the numbers were read. The blank
      // before it skips to the path: for "12 340 56 /usr/lib/x" consumed is 10, the index of the
      // '/'. Only absolute paths are accepted.
      if (std::sscanf(value.c_str(), "%llu %llu %lld %n", &s.inode, &s.size, &s.mtime_ns, &consumed) != 3 ||
          consumed <= 0 || value[consumed] != '/') {
        return false;
      }
      s.path = value.substr(consumed);
      identity.files.push_back(s);
    } else if (key == "version" && !has_version) {
      version = value;
      has_version = true;
    } else {
      return false;
    }
  }
  return has_version && !version.empty();
}

// The cache file's text when it is a plain file of this user's.
bool ReadOwnFile(const std::string& path, std::string& text) {
  // O_NOFOLLOW refuses a path whose last part is a link. The checks use fstat on the open
  // descriptor, so they concern the very file that is read, even if the path is renamed meanwhile.
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() &&
            static_cast<size_t>(st.st_size) <= kLargestCacheFile;
  if (ok) {
    text.resize(static_cast<size_t>(st.st_size));
    ok = read(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  }
  close(fd);
  return ok;
}

// A folder of this user's only (not a link), made with mode 0700 when absent.
bool OwnFolder(const std::string& path) {
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st {};
  // mkdir also reports EEXIST for a plain file or a link, so what is there has to be looked at;
  // lstat does not follow a link.
  return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid();
}

// Written beside the old file and renamed over it: a reader sees the old
// file or the new one, never a part.
void WriteAtomically(const std::string& path, const std::string& text) {
  const size_t slash = path.rfind('/');
  // The path needs a named folder; a bare file name or a file directly under the root is not
  // written.
  if (slash == std::string::npos || slash == 0) return;
  const std::string folder = path.substr(0, slash);
  const size_t parent_slash = folder.rfind('/');
  // Only one level above the folder is created. For "/home/u/.cache/korvane/opengl-version" that
  // is ".cache"; "/home/u" must exist.
  if (parent_slash != std::string::npos && parent_slash > 0) {
    const std::string parent = folder.substr(0, parent_slash);
    if (mkdir(parent.c_str(), 0700) != 0 && errno != EEXIST) return;
  }
  if (!OwnFolder(folder)) return;
  std::string temporary = path + ".XXXXXX";
  // mkostemp fills in the X's within the string itself, so temporary then holds the real name.
  // Being in the same folder keeps the rename within one file system.
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return;
  const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  // close comes first so that it runs in every case; rename is reached only after a full write and
  // a good close.
  if (close(fd) != 0 || !written || rename(temporary.c_str(), path.c_str()) != 0) unlink(temporary.c_str());
}

// Files that change on their own (caches, temporary and run-time files, the
// driver's shader cache) say nothing about the driver.
bool IsVolatile(const std::string& path) {
  static constexpr std::string_view kVolatilePlaces[] = {"/tmp/", "/var/tmp/", "/var/cache/",
                                                         "/run/", "/dev/",     "/memfd:"};
  for (std::string_view place : kVolatilePlaces) {
    if (path.starts_with(place)) return true;
  }
  const char* cache = std::getenv("XDG_CACHE_HOME");
  return path.find("/.cache/") != std::string::npos || (cache != nullptr && cache[0] == '/' && path.starts_with(cache));
}

std::vector<std::string> PathsOf(const std::vector<Stamp>& stamps) {
  std::vector<std::string> paths;
  for (const Stamp& s : stamps) paths.push_back(s.path);
  return paths;
}

}  // namespace

// Relative values are passed over. With neither variable usable the result is empty, which
// CachedOpenGlVersion takes as no cache: it neither reads nor writes.
std::string DefaultOpenGlCacheFile() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  if (cache != nullptr && cache[0] == '/') return std::string(cache) + "/korvane/opengl-version";
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/') return {};
  return std::string(home) + "/.cache/korvane/opengl-version";
}

std::vector<std::string> MappedFilesOfThisProcess() {
  // One library is usually mapped in several pieces, each with its own line; the set keeps its
  // path once.
  std::set<std::string> files;
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    // address perms offset device inode path
    const size_t path_at = line.find('/');
    if (path_at == std::string::npos) continue;
    const std::string path = line.substr(path_at);
    if (path.ends_with(" (deleted)") || IsVolatile(path)) continue;
    files.insert(path);
  }
  return {files.begin(), files.end()};
}

std::string CachedOpenGlVersion(const OpenGlCachePlaces& places, const std::function<OpenGlProbeResult()>& probe) {
  std::string text;
  if (!places.cache_file.empty() && ReadOwnFile(places.cache_file, text)) {
    Identity stored;
    std::string version;
    // The stamps are taken for the paths in the cache file, so a match needs no probe.
    if (Parse(text, stored, version) && CurrentIdentity(places, PathsOf(stored.files)) == stored) return version;
  }
  const OpenGlProbeResult result = probe();
  // An empty version is not stored, so the next call probes again. A line end within the version
  // would break the one-line entries, so such a text is returned but not kept.
  if (result.version.empty() || places.cache_file.empty() || result.version.find('\n') != std::string::npos) {
    return result.version;
  }
  std::vector<std::string> files = places.driver_folders;
  for (const std::string& file : result.mapped_files) {
    if (file.find('\n') == std::string::npos) files.push_back(file);
  }
  // A file that is missing now is recorded as missing: its appearing later
  // (a driver installed) is a change too.
  WriteAtomically(places.cache_file, Serialize(CurrentIdentity(places, files), result.version));
  return result.version;
}

}  // namespace korvane
