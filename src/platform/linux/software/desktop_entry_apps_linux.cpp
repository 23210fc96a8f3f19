/*
 * Builds a list of applications from the desktop entries in one folder. ReadDesktopEntryApps picks
 * files by their ending, reads each within a size limit and passes the text to
 * ParseDesktopEntryApp. An empty name is the sign between the two that an entry is to be left out,
 * so an application entry without a Name is skipped too.
 */
#include "platform/linux/software/desktop_entry_apps_linux.h"

#include "platform/linux/support/files_linux.h"
#include "platform/linux/support/key_file_linux.h"

namespace korvane {
namespace {

constexpr std::string_view kGroup = "Desktop Entry";
// Far above any desktop entry a person or package writes.
constexpr size_t kLargestDesktopEntry = 1 << 20;
// Keys by which installers state the application's own version.
constexpr std::string_view kVersionKeys[] = {"X-AppImage-Version", "X-KDE-PluginInfo-Version"};

std::string FirstValue(std::string_view text, std::string_view key) {
  std::vector<std::string> values = KeyFileValues(text, kGroup, key);
  return values.empty() ? std::string() : std::move(values.front());
}

}  // namespace

InstalledApp ParseDesktopEntryApp(std::string_view text) {
  if (FirstValue(text, "Type") != "Application" || FirstValue(text, "Hidden") == "true") return {};
  InstalledApp app{FirstValue(text, "Name"), ""};
  // The order of kVersionKeys is the order of preference. When no key has a value, the version
  // ends up empty and the application is still returned.
  for (std::string_view key : kVersionKeys) {
    app.version = FirstValue(text, key);
    if (!app.version.empty()) break;
  }
  return app;
}

std::vector<InstalledApp> ReadDesktopEntryApps(const std::string& folder) {
  std::vector<InstalledApp> apps;
  for (const std::string& name : DirectoryNames(folder)) {
    if (!name.ends_with(".desktop")) continue;
    const auto text = ReadUserFile(folder + "/" + name, kLargestDesktopEntry);
    if (!text) continue;
    InstalledApp app = ParseDesktopEntryApp(*text);
    if (!app.name.empty()) apps.push_back(std::move(app));
  }
  return apps;
}

}  // namespace korvane
