/*
 * Turns pacman's folder of package entries into a list of apps sorted by name. ReadPacmanPackages
 * loads each entry's desc text, ParsePacmanDesc takes two fields from it, and FieldAfter finds
 * each field by its marker line.
 */
#include "platform/linux/software/pacman_local_linux.h"

#include <algorithm>

#include "platform/linux/support/files_linux.h"

namespace korvane {
namespace {

// The line after a "%FIELD%" line.
std::string FieldAfter(std::string_view text, std::string_view marker) {
  size_t at = 0;
  while ((at = text.find(marker, at)) != std::string_view::npos) {
    // The marker must fill a whole line. In "%NAME%\nbash\n" it starts at 0, value_start is 6 and
    // the newline after the value is at 11, so 4 characters from 7 on are returned: "bash".
    const bool line_start = at == 0 || text[at - 1] == '\n';
    const size_t value_start = at + marker.size();
    if (line_start && value_start < text.size() && text[value_start] == '\n') {
      const size_t value_end = text.find('\n', value_start + 1);
      return std::string(text.substr(
          value_start + 1, value_end == std::string_view::npos ? std::string_view::npos : value_end - value_start - 1));
    }
    at = value_start;
  }
  return "";
}

}  // namespace

InstalledApp ParsePacmanDesc(std::string_view text) {
  return InstalledApp{FieldAfter(text, "%NAME%"), FieldAfter(text, "%VERSION%")};
}

std::vector<InstalledApp> ReadPacmanPackages(const std::string& local_folder) {
  std::vector<InstalledApp> packages;
  for (const std::string& entry : DirectoryNames(local_folder)) {
    const auto desc = ReadWholeFile(local_folder + "/" + entry + "/desc");
    if (!desc) continue;  // ALPM_DB_VERSION and other plain files
    InstalledApp app = ParsePacmanDesc(*desc);
    if (!app.name.empty()) packages.push_back(std::move(app));
  }
  std::sort(packages.begin(), packages.end(),
            [](const InstalledApp& a, const InstalledApp& b) { return a.name < b.name; });
  return packages;
}

}  // namespace korvane
