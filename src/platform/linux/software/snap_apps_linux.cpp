#include "platform/linux/software/snap_apps_linux.h"

#include "platform/linux/support/files_linux.h"

namespace korvane {
namespace {

std::string_view Unquote(std::string_view value) {
  while (!value.empty() && (value.back() == ' ' || value.back() == '\r' || value.back() == '\t'))
    value.remove_suffix(1);
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return value;
}

}  // namespace

InstalledApp ParseSnapYaml(std::string_view text) {
  InstalledApp app;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    // Only keys at the start of a line are the snap's own; indented ones
    // belong to apps, plugs and the like.
    if (line.starts_with("name:") && app.name.empty()) app.name = Unquote(line.substr(5));
    if (line.starts_with("version:") && app.version.empty()) app.version = Unquote(line.substr(8));
  }
  return app;
}

std::vector<InstalledApp> ReadSnaps(const std::string& snap_root) {
  std::vector<InstalledApp> snaps;
  for (const std::string& entry : DirectoryNames(snap_root)) {
    const auto yaml = ReadWholeFile(snap_root + "/" + entry + "/current/meta/snap.yaml");
    if (!yaml) continue;  // "bin" and other folders that are not snaps
    InstalledApp app = ParseSnapYaml(*yaml);
    if (!app.name.empty()) snaps.push_back(std::move(app));
  }
  return snaps;
}

}  // namespace korvane
