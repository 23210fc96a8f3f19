/*
 * Stores values in a line-based text file together with the identity of their sources, and reads
 * them back. CurrentIdentity builds that identity from the environment, a device folder and file
 * stamps; WriteCacheRecord serializes it with the values. Later ReadCacheRecord parses the file,
 * but does not judge whether it is still current: the caller must pass the stored identity to
 * IdentityHolds, with the same recipe, before using the values. Failures on the way are silent and
 * amount to having no cache.
 */
#include "platform/linux/support/stamped_cache_linux.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "platform/linux/support/text_split_linux.h"

extern char** environ;

namespace korvane {
namespace {

// A cache file holds a few values and the stamps of the files they came
// from; anything larger is no cache of ours.
constexpr size_t kLargestCacheFile = 256 << 10;

// FNV-1a of the matching entries, sorted, in hex.
std::string EnvironmentDigest(std::span<const std::string_view> prefixes) {
  std::vector<std::string_view> entries;
  for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
    const std::string_view entry(*e);
    for (std::string_view prefix : prefixes) {
      if (entry.starts_with(prefix)) entries.push_back(entry);
    }
  }
  // The order of environ carries no meaning, so sorting keeps a mere reordering of variables from
  // changing the digest.
  std::sort(entries.begin(), entries.end());
  uint64_t hash = 1469598103934665603ULL;
  for (std::string_view entry : entries) {
    for (unsigned char c : entry) hash = (hash ^ c) * 1099511628211ULL;
    // The line break marks where an entry ends, so that "A=1" and "B=2" do not hash like the
    // single entry "A=1B=2".
    hash = (hash ^ '\n') * 1099511628211ULL;
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> entries;
  if (folder.empty()) return entries;
  if (DIR* dir = opendir(folder.c_str())) {
    while (const dirent* entry = readdir(dir)) {
      const std::string_view name = entry->d_name;
      if (name != "." && name != "..") entries.emplace_back(name);
    }
    closedir(dir);
  }
  // readdir promises no order, while the device lists are compared element by element.
  std::sort(entries.begin(), entries.end());
  return entries;
}

// One item per line, as a key, a blank and the rest. A missing file is written as "file 0 0 -1
// /path", and Parse reads that back to the same stamp. The closing "end" lets Parse recognize a
// truncated file.
std::string Serialize(std::string_view kind, const CacheRecord& record) {
  std::ostringstream out;
  out << kind << '\n' << "environment " << record.identity.environment << '\n';
  for (const std::string& device : record.identity.devices) out << "device " << device << '\n';
  for (const FileStamp& s : record.identity.files) {
    out << "file " << s.inode << ' ' << s.size << ' ' << s.mtime_ns << ' ' << s.path << '\n';
  }
  for (const std::string& value : record.values) out << "value " << value << '\n';
  out << "end\n";
  return out.str();
}

// Strict: every line known, the end mark last; anything else is no cache.
std::optional<CacheRecord> Parse(const std::string& text, std::string_view kind) {
  const std::vector<std::string_view> lines = SplitText(text, '\n');
  // SplitText starts no piece after the final line break, so the last piece of a complete file is
  // "end". Three lines are the least possible: kind, environment and end.
  if (text.empty() || text.back() != '\n' || lines.size() < 3 || lines.front() != kind || lines.back() != "end") {
    return std::nullopt;
  }
  CacheRecord record;
  bool has_environment = false;
  for (size_t i = 1; i + 1 < lines.size(); ++i) {
    const std::string_view line = lines[i];
    const size_t blank = line.find(' ');
    if (blank == std::string_view::npos) return std::nullopt;
    const std::string_view key = line.substr(0, blank);
    const std::string value(line.substr(blank + 1));
    // A second environment line fails this test, matches no other key and so rejects the whole
    // file.
    if (key == "environment" && !has_environment) {
      record.identity.environment = value;
      has_environment = true;
    } else if (key == "device") {
      record.identity.devices.push_back(value);
    } else if (key == "file") {
      FileStamp s;
      int consumed = 0;
      // The %n stores how many characters were read and is not counted in the result, hence 3. For
      // "12 340 99 /etc/x" consumed becomes 10, the index of the slash. The path is the rest of
      // the line, so blanks in it survive; a relative path is refused, which means only absolute
      // paths can be cached.
      if (std::sscanf(value.c_str(), "%llu %llu %lld %n", &s.inode, &s.size, &s.mtime_ns, &consumed) != 3 ||
          consumed <= 0 || value[consumed] != '/') {
        return std::nullopt;
      }
      s.path = value.substr(consumed);
      record.identity.files.push_back(s);
    } else if (key == "value") {
      record.values.push_back(value);
    } else {
      return std::nullopt;
    }
  }
  if (!has_environment) return std::nullopt;
  return record;
}

// The cache file's text when it is a plain file of this user's. Opened
// without waiting: a FIFO in its place is not read.
bool ReadOwnFile(const std::string& path, std::string& text) {
  // O_NOFOLLOW makes the open fail when the last component is a symbolic link.
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return false;
  struct stat st {};
  // The checks use the open descriptor rather than the path, so they describe the very file that
  // is read. The size limit must come before the resize below, which allocates that many bytes.
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() &&
            static_cast<size_t>(st.st_size) <= kLargestCacheFile;
  if (ok) {
    text.resize(static_cast<size_t>(st.st_size));
    // A short read, as when the file shrank after fstat, counts as failure.
    ok = read(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  }
  close(fd);
  return ok;
}

// A folder of this user's only (not a link), made with mode 0700 when absent.
bool OwnFolder(const std::string& path) {
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st {};
  // EEXIST says only that something has this name; lstat then requires a real folder owned by this
  // user, since it does not follow a link.
  return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid();
}

}  // namespace

FileStamp StampOf(const std::string& path) {
  struct stat st {};
  // The defaults of the other fields stand for a missing path: inode 0, size 0 and time -1. A path
  // that cannot be examined for another reason gets the same stamp.
  if (stat(path.c_str(), &st) != 0) return FileStamp{path};
  return {path, static_cast<unsigned long long>(st.st_ino), static_cast<unsigned long long>(st.st_size),
          static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

CacheIdentity CurrentIdentity(const IdentityRecipe& recipe, const std::vector<std::string>& paths) {
  CacheIdentity identity{EnvironmentDigest(recipe.variable_prefixes), FolderEntries(recipe.device_folder), {}};
  identity.files.reserve(paths.size());
  for (const std::string& path : paths) identity.files.push_back(StampOf(path));
  return identity;
}

bool IdentityHolds(const IdentityRecipe& recipe, const CacheIdentity& stored) {
  if (EnvironmentDigest(recipe.variable_prefixes) != stored.environment) return false;
  if (FolderEntries(recipe.device_folder) != stored.devices) return false;
  // The paths come from the stored record, so the caller need not know them. With no stored files
  // this holds, leaving the environment and devices to decide.
  return std::all_of(stored.files.begin(), stored.files.end(),
                     [](const FileStamp& stamp) { return StampOf(stamp.path) == stamp; });
}

std::string UserCacheFile(std::string_view name) {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  // A relative XDG_CACHE_HOME is passed over in favour of HOME. The empty result when neither is
  // absolute is accepted by both ReadCacheRecord and WriteCacheRecord, which then do nothing.
  if (cache != nullptr && cache[0] == '/') return std::string(cache) + "/korvane/" + std::string(name);
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/') return {};
  return std::string(home) + "/.cache/korvane/" + std::string(name);
}

std::optional<CacheRecord> ReadCacheRecord(const std::string& path, std::string_view kind) {
  std::string text;
  if (path.empty() || !ReadOwnFile(path, text)) return std::nullopt;
  return Parse(text, kind);
}

// Written beside the old file and renamed over it: a reader sees the old
// file or the new one, never a part.
void WriteCacheRecord(const std::string& path, std::string_view kind, const CacheRecord& record) {
  // A line break inside a value or path would split its line and make the file unreadable to
  // Parse, so such a record is not written.
  for (const std::string& value : record.values) {
    if (value.find('\n') != std::string::npos) return;
  }
  for (const FileStamp& file : record.identity.files) {
    if (file.path.find('\n') != std::string::npos) return;
  }
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos || slash == 0) return;
  const std::string folder = path.substr(0, slash);
  const size_t parent_slash = folder.rfind('/');
  // At most two levels are made: for "/home/u/.cache/korvane/x" these are ".cache" and "korvane".
  // If "/home/u" itself is missing, nothing is written.
  if (parent_slash != std::string::npos && parent_slash > 0) {
    const std::string parent = folder.substr(0, parent_slash);
    if (mkdir(parent.c_str(), 0700) != 0 && errno != EEXIST) return;
  }
  if (!OwnFolder(folder)) return;
  const std::string text = Serialize(kind, record);
  // The temporary file must be in the same folder, because rename cannot cross file systems.
  // mkostemp replaces the six X's in place, so the string then holds the real name.
  std::string temporary = path + ".XXXXXX";
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return;
  const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  // The close comes first in the condition so that it runs in every case. The rename is reached
  // only after a complete write and a successful close; otherwise the temporary file is removed
  // and the old cache file stays.
  if (close(fd) != 0 || !written || rename(temporary.c_str(), path.c_str()) != 0) unlink(temporary.c_str());
}

}  // namespace korvane
