#pragma once
// A small per-user cache file for values that are costly to read and change
// only when certain files do. The values are kept together with the identity
// of what produced them: the stamps (inode, size, modification time) of the
// files and folders they came from, the entries of a device folder and a
// digest of the environment variables that steer their source. A reader uses
// the values only while that identity is unchanged. A file that does not
// parse, is of another kind, is not the user's own or is not a plain file is
// no cache; files are replaced atomically in a folder of mode 0700.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {

struct FileStamp {
  std::string path;
  unsigned long long inode = 0, size = 0;
  long long mtime_ns = -1;  // -1: the path does not exist
  bool operator==(const FileStamp&) const = default;
};

// The stamp of a path now (following links).
FileStamp StampOf(const std::string& path);

struct CacheIdentity {
  std::string environment;           // digest of the steering variables
  std::vector<std::string> devices;  // entries of the device folder, sorted
  std::vector<FileStamp> files;
  bool operator==(const CacheIdentity&) const = default;
};

struct CacheRecord {
  CacheIdentity identity;
  std::vector<std::string> values;  // none holds a line break
};

// What an identity is made of: the variables that steer the source (entries
// of the environment starting with one of the prefixes; "NAME=" names one
// variable) and the device folder whose entries count (empty: none).
struct IdentityRecipe {
  std::span<const std::string_view> variable_prefixes;
  std::string device_folder;
};

// The identity now for the given paths; a path that is missing is stamped as
// missing, so that its appearing later is a change too.
CacheIdentity CurrentIdentity(const IdentityRecipe& recipe, const std::vector<std::string>& paths);

// Whether a stored identity is still the current one.
bool IdentityHolds(const IdentityRecipe& recipe, const CacheIdentity& stored);

// $XDG_CACHE_HOME/korvane/<name> (else ~/.cache/korvane/<name>), empty
// without either.
std::string UserCacheFile(std::string_view name);

// The record of a cache file whose first line is `kind`; nothing when the
// file is missing, broken, of another kind or not this user's plain file.
std::optional<CacheRecord> ReadCacheRecord(const std::string& path, std::string_view kind);

// Replaces the file atomically, making its folder (mode 0700) when needed.
// Keeps nothing when a value holds a line break or the folder cannot be had.
void WriteCacheRecord(const std::string& path, std::string_view kind, const CacheRecord& record);

}  // namespace korvane
