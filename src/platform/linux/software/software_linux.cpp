#include "platform/linux/software/software_linux.h"

#include <string_view>
#include <unordered_set>

#include "platform/linux/software/desktop_entry_apps_linux.h"
#include "platform/linux/software/dpkg_status_linux.h"
#include "platform/linux/support/files_linux.h"
#include "platform/linux/software/flatpak_apps_linux.h"
#include "platform/linux/support/folder_entries_linux.h"
#include "platform/linux/software/package_architecture_linux.h"
#include "platform/linux/software/pacman_local_linux.h"
#include "platform/linux/software/rpm_database_linux.h"
#include "platform/linux/software/snap_apps_linux.h"
#include "platform/linux/software/systemd_enabled_units_linux.h"
#include "text/code_set.h"

extern char** environ;

namespace korvane {
namespace {

constexpr const char* kDpkgStatus = "/var/lib/dpkg/status";
constexpr const char* kPacmanLocal = "/var/lib/pacman/local";
constexpr const char* kSystemFlatpak = "/var/lib/flatpak";
// Snaps are mounted below /snap, or below /var/lib/snapd/snap where the
// distribution keeps / free of it (Fedora, Arch).
constexpr const char* kSnapRoots[] = {"/snap", "/var/lib/snapd/snap"};
constexpr const char* kSystemUnits = "/etc/systemd/system";
constexpr const char* kMachineAutostart = "/etc/xdg/autostart";

std::shared_ptr<const std::vector<DpkgPackage>> DpkgPackages() {
  static DpkgStatusReader reader(kDpkgStatus);
  return reader.Packages();
}

void Append(std::vector<InstalledApp>& to, std::vector<InstalledApp> more) {
  to.insert(to.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

// A path below an XDG base folder, empty when that folder is unknown.
std::string BelowXdg(const char* variable, const char* fallback_below_home, const char* below) {
  const std::string base = XdgFolder(variable, fallback_below_home);
  return base.empty() ? base : base + "/" + below;
}

}  // namespace

// Every installed package of dpkg (foreign-architecture ones named as dpkg
// names them, "name:arch"), rpm and pacman, then the system's Flatpak apps
// and snaps.
std::vector<InstalledApp> LinuxSoftwareSource::MachineApps() const {
  std::vector<InstalledApp> apps;
  const auto held = DpkgPackages();
  const std::vector<DpkgPackage>& packages = *held;
  const std::string native = DpkgNativeArchitecture(packages);
  apps.reserve(packages.size());
  for (const DpkgPackage& package : packages) {
    const bool foreign = !native.empty() && package.architecture != native && package.architecture != "all" &&
                         !package.architecture.empty();
    apps.push_back(InstalledApp{foreign ? package.name + ":" + package.architecture : package.name, package.version});
  }
  for (RpmPackage& package : ReadRpmPackages()) {
    apps.push_back(InstalledApp{std::move(package.name), std::move(package.version)});
  }
  Append(apps, ReadPacmanPackages(kPacmanLocal));
  Append(apps, ReadFlatpakApps(kSystemFlatpak));
  for (const char* root : kSnapRoots) {
    std::vector<InstalledApp> snaps = ReadSnaps(root);
    if (snaps.empty()) continue;
    Append(apps, std::move(snaps));
    break;  // /snap may be a link to the other root
  }
  return apps;
}

std::vector<InstalledApp> LinuxSoftwareSource::UserApps() const {
  std::vector<InstalledApp> apps;
  const std::string data_home = XdgFolder("XDG_DATA_HOME", ".local/share");
  if (data_home.empty()) return apps;
  Append(apps, ReadFlatpakApps(data_home + "/flatpak"));
  Append(apps, ReadDesktopEntryApps(data_home + "/applications"));
  return apps;
}

// Packages of a foreign 32-bit architecture, such as i386 ones on amd64 or
// i686 ones on x86_64.
std::vector<InstalledApp> LinuxSoftwareSource::Wow64Apps() const {
  std::vector<InstalledApp> apps;
  const auto held = DpkgPackages();
  const std::vector<DpkgPackage>& packages = *held;
  const std::string native = DpkgNativeArchitecture(packages);
  for (const DpkgPackage& package : packages) {
    if (!native.empty() && package.architecture != native && Is32BitPackageArchitecture(package.architecture)) {
      apps.push_back(InstalledApp{package.name + ":" + package.architecture, package.version});
    }
  }
  for (RpmPackage& package : ReadRpmPackages()) {
    if (Is32BitPackageArchitecture(package.architecture)) {
      apps.push_back(InstalledApp{std::move(package.name), std::move(package.version)});
    }
  }
  return apps;
}

// The environment block, each name once: a later duplicate of a name is the
// one getenv() would not see, so it is left out. Its bytes are in the
// locale's code set.
std::vector<std::string> LinuxSoftwareSource::EnvironmentEntries() const {
  std::vector<std::string> entries;
  std::unordered_set<std::string_view> names;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    const std::string_view text(*entry);
    const size_t equals = text.size() > 1 ? text.find('=', 1) : std::string_view::npos;
    if (!names.insert(text.substr(0, equals)).second) continue;
    entries.push_back(CodeSet::DecodeLocaleText(text));
  }
  return entries;
}

std::vector<AutoRunEntry> LinuxSoftwareSource::MachineRuns() const { return ReadEnabledUnits(kSystemUnits); }

std::vector<AutoRunEntry> LinuxSoftwareSource::UserRuns() const {
  const std::string folder = BelowXdg("XDG_CONFIG_HOME", ".config", "systemd/user");
  return folder.empty() ? std::vector<AutoRunEntry>{} : ReadEnabledUnits(folder);
}

std::vector<FolderEntry> LinuxSoftwareSource::UserStartupFolder() const {
  return ReadFolderEntries(BelowXdg("XDG_CONFIG_HOME", ".config", "autostart"));
}

std::vector<FolderEntry> LinuxSoftwareSource::MachineStartupFolder() const {
  return ReadFolderEntries(kMachineAutostart);
}

// Linux starts without AUTOEXEC.BAT and CONFIG.SYS: there are no lines.
std::vector<std::string> LinuxSoftwareSource::LegacyStartupFileLines(LegacyStartupFile) const { return {}; }

}  // namespace korvane
