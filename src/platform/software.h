#pragma once
// Installed software, the environment and auto-start entries.

#include <string>
#include <vector>

namespace korvane {

// One installed application: its name and version as the system records
// them (the version may be empty).
struct InstalledApp {
  std::string name;
  std::string version;
};

// One entry that starts a program by itself: its name and its command as
// written (not expanded).
struct AutoRunEntry {
  std::string name;
  std::string command;
};

// One entry of a startup folder, with what decides whether it is listed.
struct FolderEntry {
  std::string name;
  bool ordinary_file = false;  // not a folder, device, socket or dangling link
  bool hidden = false;
};

// The two start-up files of the DOS heritage.
enum class LegacyStartupFile { kAutoExecBat, kConfigSys };

class SoftwareSource {
 public:
  virtual ~SoftwareSource() = default;
  // Applications installed for every user, in the order the system keeps them.
  virtual std::vector<InstalledApp> MachineApps() const = 0;
  // Applications the current user installed for himself.
  virtual std::vector<InstalledApp> UserApps() const = 0;
  // 32-bit applications installed beside the 64-bit ones.
  virtual std::vector<InstalledApp> Wow64Apps() const = 0;

  // The process environment, entries "name=value" in the order of the block.
  virtual std::vector<std::string> EnvironmentEntries() const = 0;

  // Programs started for the whole machine, and for the current user.
  virtual std::vector<AutoRunEntry> MachineRuns() const = 0;
  virtual std::vector<AutoRunEntry> UserRuns() const = 0;

  // The entries of the user's and of the machine's startup folders, in the
  // order the file system returns them; empty when the folder is unknown or
  // cannot be read.
  virtual std::vector<FolderEntry> UserStartupFolder() const = 0;
  virtual std::vector<FolderEntry> MachineStartupFolder() const = 0;

  // The lines of a legacy start-up file, 8-bit text copied unchanged; empty
  // when the system has no such file or it cannot be opened.
  virtual std::vector<std::string> LegacyStartupFileLines(LegacyStartupFile file) const = 0;
};

}  // namespace korvane
