#include "platform/linux/software/flatpak_apps_linux.h"

#include <string_view>

#include "platform/linux/support/files_linux.h"

namespace korvane {
namespace {

// Far above any AppStream file, release notes included.
constexpr size_t kLargestAppStreamFile = 8 << 20;

// The first <release version="..."> of an AppStream file: releases are listed
// newest first.
std::string FirstReleaseVersion(std::string_view xml) {
  const size_t release = xml.find("<release ");
  if (release == std::string_view::npos) return "";
  const size_t tag_end = xml.find('>', release);
  const std::string_view tag = xml.substr(release, tag_end == std::string_view::npos ? xml.npos : tag_end - release);
  const size_t attribute = tag.find(" version=");
  if (attribute == std::string_view::npos) return "";
  const size_t open = attribute + 9;
  if (open >= tag.size() || (tag[open] != '"' && tag[open] != '\'')) return "";
  const size_t close = tag.find(tag[open], open + 1);
  if (close == std::string_view::npos) return "";
  return std::string(tag.substr(open + 1, close - open - 1));
}

std::string AppVersion(const std::string& app_folder, const std::string& id) {
  // "current" leads to the active architecture and branch, "active" to the
  // deployed commit.
  const std::string share = app_folder + "/current/active/files/share/";
  for (const char* candidate : {"metainfo/", "appdata/"}) {
    for (const char* suffix : {".metainfo.xml", ".appdata.xml"}) {
      if (const auto xml = ReadUserFile(share + candidate + id + suffix, kLargestAppStreamFile))
        return FirstReleaseVersion(*xml);
    }
  }
  return "";
}

}  // namespace

std::vector<InstalledApp> ReadFlatpakApps(const std::string& installation) {
  std::vector<InstalledApp> apps;
  const std::string app_root = installation + "/app";
  for (const std::string& id : DirectoryNames(app_root)) {
    if (id.empty() || id[0] == '.') continue;
    apps.push_back(InstalledApp{id, AppVersion(app_root + "/" + id, id)});
  }
  return apps;
}

}  // namespace korvane
