/*
 * Finds the path of a system folder from the environment, the password database and the user-dirs
 * file. FolderPath asks FolderPathAsSet for the raw path, drops it when a folder that must exist
 * does not, and decodes the rest for display. The home folder is looked up first and handed to the
 * helpers that build on it. An empty string means "no such folder" at each step, so helpers test
 * for it before they append anything. Nothing is cached between calls.
 */
#include "platform/linux/settings/folders_linux.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

#include "platform/linux/support/files_linux.h"
#include "platform/linux/support/text_split_linux.h"
#include "text/code_set.h"

namespace korvane {
namespace {

// The file holds eight lines; anything near this size is not one.
constexpr size_t kLargestUserDirsFile = 64 << 10;

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// An XDG variable counts only when it holds an absolute path.
std::string AbsoluteEnv(const char* name) {
  std::string value = Env(name);
  return !value.empty() && value.front() == '/' ? value : std::string();
}

// HOME wins when it is absolute; otherwise the password entry of the real user id is used. The
// strings in that entry point into the local buffer, so the path is copied out on return.
std::string Home() {
  std::string home = AbsoluteEnv("HOME");
  if (!home.empty()) return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* result = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result != nullptr &&
      result->pw_dir != nullptr) {
    return result->pw_dir;
  }
  return {};
}

// Without a home the result stays empty; appending anyway would give "/.config", a path at the
// root of the file system.
std::string UnderHome(const std::string& home, const char* rest) { return home.empty() ? std::string() : home + rest; }

std::string ConfigHome(const std::string& home) {
  std::string dir = AbsoluteEnv("XDG_CONFIG_HOME");
  return dir.empty() ? UnderHome(home, "/.config") : dir;
}

std::string DataHome(const std::string& home) {
  std::string dir = AbsoluteEnv("XDG_DATA_HOME");
  return dir.empty() ? UnderHome(home, "/.local/share") : dir;
}

// The first absolute entry wins and others are passed over: "conf::/opt/xdg:/etc/xdg" gives
// "/opt/xdg". The fixed default serves when none qualifies.
std::string FirstConfigDir() {
  const std::string dirs = Env("XDG_CONFIG_DIRS");
  std::istringstream in(dirs);
  for (std::string dir; std::getline(in, dir, ':');) {
    if (!dir.empty() && dir.front() == '/') return dir;
  }
  return "/etc/xdg";
}

std::string UserDir(const std::string& home, const char* key) {
  const std::string config = ConfigHome(home);
  if (config.empty()) return {};
  const std::optional<std::string> text = ReadUserFile(config + "/user-dirs.dirs", kLargestUserDirsFile);
  if (!text) return {};
  const auto dirs = ParseUserDirs(*text, home);
  auto it = dirs.find(key);
  return it == dirs.end() ? std::string() : it->second;
}

std::string CurrentDirectory() {
  std::vector<char> buffer(4096);
  // Only ERANGE, a buffer too small for the path, is worth another try. The size doubles from 4096
  // bytes, and the limit on it ends the loop; other errors, such as a deleted directory, give an
  // empty path.
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE || buffer.size() > (1u << 20)) return {};
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

// The folder the environment and the user-dirs file name, whether or not
// it exists.
std::string FolderPathAsSet(SystemFolder folder) {
  const std::string home = Home();
  switch (folder) {
    case SystemFolder::kProfile:
      return home;
    case SystemFolder::kPersonal:
      return UserDir(home, "XDG_DOCUMENTS_DIR");
    case SystemFolder::kDesktop:
      return UserDir(home, "XDG_DESKTOP_DIR");
    case SystemFolder::kTemplates:
      return UserDir(home, "XDG_TEMPLATES_DIR");
    case SystemFolder::kPrograms:
      return DataHome(home).empty() ? std::string() : DataHome(home) + "/applications";
    case SystemFolder::kCommonPrograms:
      return "/usr/share/applications";
    case SystemFolder::kAppData:
      return ConfigHome(home);
    case SystemFolder::kCommonAppData:
      return FirstConfigDir();
    case SystemFolder::kStartup:
      return ConfigHome(home).empty() ? std::string() : ConfigHome(home) + "/autostart";
    case SystemFolder::kCommonStartup:
      return "/etc/xdg/autostart";
    case SystemFolder::kFonts:
      return DataHome(home).empty() ? std::string() : DataHome(home) + "/fonts";
    case SystemFolder::kTemp: {
      const std::string tmp = AbsoluteEnv("TMPDIR");
      return tmp.empty() ? "/tmp" : tmp;
    }
    case SystemFolder::kCurrent:
      return CurrentDirectory();
    default:
      // Windows-only folders (Windows, System, Favorites, Cookies, NetHood, ...).
      return {};
  }
}

}  // namespace

std::map<std::string, std::string> ParseUserDirs(std::string_view text, const std::string& home) {
  std::map<std::string, std::string> dirs;
  for (std::string_view line : SplitText(text, '\n')) {
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line[first] == '#') continue;
    line.remove_prefix(first);
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    const std::string key(line.substr(0, eq));
    std::string_view value = line.substr(eq + 1);
    while (!value.empty() && (value.back() == '\r' || value.back() == ' ' || value.back() == '\t')) {
      value.remove_suffix(1);
    }
    // The length test matters for a value that is a single quote mark: it is both front and back,
    // and size() - 2 would wrap around.
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
    value = value.substr(1, value.size() - 2);
    // Backslashes quote the next character.
    std::string path;
    for (size_t i = 0; i < value.size(); ++i) {
      // Skipping the backslash makes the next character literal, even another backslash. One at
      // the very end has nothing to quote and is kept.
      if (value[i] == '\\' && i + 1 < value.size()) ++i;
      path += value[i];
    }
    // "$HOME" must be a whole path component: with home "/home/u", "$HOME/Music" becomes
    // "/home/u/Music", while "$HOMES/Music" is left as it is and then dropped as relative.
    if (path.rfind("$HOME", 0) == 0 && (path.size() == 5 || path[5] == '/')) {
      // With no home, "$HOME/Music" would shrink to "/Music" and pass the absolute path test
      // below.
      if (home.empty()) continue;
      path = home + path.substr(5);
    }
    if (path.empty() || path.front() != '/') continue;
    // A key given twice keeps its last usable value.
    dirs[key] = path;
  }
  return dirs;
}

// A folder the system names but that is not there is no folder: its path is
// empty. The temporary and the current folder are shown as they are set.
// Paths are bytes in the locale's code set, as file names are.
std::string LinuxFolderSource::FolderPath(SystemFolder folder) const {
  const std::string path = FolderPathAsSet(folder);
  if (folder != SystemFolder::kTemp && folder != SystemFolder::kCurrent) {
    std::error_code error;
    if (path.empty() || !std::filesystem::is_directory(path, error)) return {};
  }
  // Decoding comes last because the directory test above needs the bytes as the file system stores
  // them.
  return CodeSet::DecodeLocaleText(path);
}

}  // namespace korvane
