#pragma once
// Installed software, the environment block and auto-start entries: the
// uninstall and Run keys of the registry, the Startup folders and the two
// legacy start-up files.

#include "platform/software.h"

namespace korvane {

class WindowsSoftwareSource : public SoftwareSource {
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
