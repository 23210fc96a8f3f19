#pragma once
// Plain file-system reads shared by the Linux sources.

#include <dirent.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace korvane {

// Why a file was not read.
enum class FileRefusal { kNone, kCannotOpen, kNotRegular, kTooLarge, kReadFailed };

// Larger than any text file of /etc, /proc or /sys the sources read.
inline constexpr size_t kLargestSystemFile = 64 << 20;

// The whole content of a regular file of at most `limit` bytes (files of
// /proc and /sys count as regular), or nothing when it cannot be opened or
// read, is no regular file or is larger; `refusal`, when given, says why.
// The file is opened without waiting: a FIFO or a device in its place is
// never read, so it can neither hang the reader nor feed it without end.
std::optional<std::string> ReadWholeFile(const std::string& path, size_t limit = kLargestSystemFile,
                                         FileRefusal* refusal = nullptr);

// The same for a file a user can put in place (below the home folder or an
// XDG folder): a file that exists but is refused is named in the report's
// remarks, since the value it holds is lost.
std::optional<std::string> ReadUserFile(const std::string& path, size_t limit);

// Calls `visit` for every entry of a folder except "." and "..", in the order
// the file system returns them, with the open folder's descriptor for
// *at() calls; false when the folder cannot be opened.
bool ForEachDirectoryEntry(const std::string& path, const std::function<void(int dir_fd, const dirent& entry)>& visit);

// The names in a folder in the order the file system returns them, without
// "." and ".."; empty when the folder cannot be read.
std::vector<std::string> DirectoryNames(const std::string& path);

// The user's home folder ($HOME, else the password database); empty when
// neither knows it.
std::string HomeFolder();

// A base folder of the XDG layout: the environment variable when it holds an
// absolute path, else the home folder and the fallback below it; empty when
// the home folder is unknown.
std::string XdgFolder(const char* variable, const char* fallback_below_home);

}  // namespace korvane
