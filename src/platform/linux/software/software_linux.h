#pragma once

#include "platform/software.h"

namespace korvane {

// Installed software from the package databases (dpkg, pacman), Flatpak,
// snaps and the user's desktop entries; auto-starts from systemd and the XDG
// autostart folders.
class LinuxSoftwareSource : public SoftwareSource {
 public:
  std::vector<InstalledApp> MachineApps() const override;
  std::vector<InstalledApp> UserApps() const override;
  std::vector<InstalledApp> Wow64Apps() const override;
  std::vector<std::string> EnvironmentEntries() const override;
  std::vector<AutoRunEntry> MachineRuns() const override;
  std::vector<AutoRunEntry> UserRuns() const override;
  std::vector<FolderEntry> UserStartupFolder() const override;
  std::vector<FolderEntry> MachineStartupFolder() const override;
  std::vector<std::string> LegacyStartupFileLines(LegacyStartupFile file) const override;
};

}  // namespace korvane
