/*
 * Supplies installed programs, environment entries and startup items from lists set by the test.
 * Each query maps to one list, and nothing is merged, sorted or checked for duplicates across
 * machine, user and wow64 lists, so a program put in two of them is reported by both queries.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/software.h"

namespace korvane::testing {

struct FakeSoftwareSource : SoftwareSource {
  std::vector<InstalledApp> machine_apps;
  std::vector<InstalledApp> user_apps;
  std::vector<InstalledApp> wow64_apps;
  std::vector<std::string> environment;
  std::vector<AutoRunEntry> machine_runs;
  std::vector<AutoRunEntry> user_runs;
  std::vector<FolderEntry> user_startup;
  std::vector<FolderEntry> machine_startup;
  std::vector<std::string> autoexec_bat;
  std::vector<std::string> config_sys;

  std::vector<InstalledApp> MachineApps() const override { return machine_apps; }
  std::vector<InstalledApp> UserApps() const override { return user_apps; }
  std::vector<InstalledApp> Wow64Apps() const override { return wow64_apps; }
  std::vector<std::string> EnvironmentEntries() const override { return environment; }
  std::vector<AutoRunEntry> MachineRuns() const override { return machine_runs; }
  std::vector<AutoRunEntry> UserRuns() const override { return user_runs; }
  std::vector<FolderEntry> UserStartupFolder() const override { return user_startup; }
  std::vector<FolderEntry> MachineStartupFolder() const override { return machine_startup; }
  std::vector<std::string> LegacyStartupFileLines(LegacyStartupFile file) const override {
    // Every value other than kAutoExecBat gets the config_sys lines, so a new enumerator would
    // need its own case here.
    return file == LegacyStartupFile::kAutoExecBat ? autoexec_bat : config_sys;
  }
};

}  // namespace korvane::testing
