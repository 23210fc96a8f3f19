#include "platform/windows/software/software_windows.h"

#include <windows.h>
#include <shlobj.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <memory>

#include "platform/windows/support/registry_windows.h"
#include "text/wide_text.h"

namespace korvane {
namespace {

constexpr char kUninstallKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
constexpr char kWow64UninstallKey[] = "SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
constexpr char kRunKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run\\";

// DisplayName and DisplayVersion of every sub-key, in registry order; a value
// that is not text raises the registry's type error.
std::vector<InstalledApp> UninstallEntries(HKEY root, const char* path) {
  std::vector<InstalledApp> apps;
  const RegistryKey key(root, path);
  for (const std::string& name : key.SubkeyNames()) {
    const RegistryKey entry(root, std::string(path) + (path[std::strlen(path) - 1] == '\\' ? "" : "\\") + name);
    apps.push_back({entry.Text("DisplayName").value_or(""), entry.Text("DisplayVersion").value_or("")});
  }
  return apps;
}

std::vector<AutoRunEntry> RunEntries(HKEY root) {
  std::vector<AutoRunEntry> runs;
  const RegistryKey key(root, kRunKey);
  for (const std::string& name : key.ValueNames()) runs.push_back({name, key.Text(name).value_or("")});
  return runs;
}

std::vector<FolderEntry> StartupFolder(int csidl) {
  std::vector<FolderEntry> entries;
  wchar_t folder[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, folder)) || folder[0] == L'\0') {
    return entries;
  }
  const std::wstring pattern = std::wstring(folder) + L"\\*.*";
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileW(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return entries;
  do {
    FolderEntry entry;
    entry.name = WideBufferToUtf8(found.cFileName, std::size(found.cFileName));
    entry.ordinary_file = (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
    // System files (desktop.ini) are left out like hidden ones.
    entry.hidden = (found.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0;
    entries.push_back(entry);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return entries;
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

std::vector<InstalledApp> WindowsSoftwareSource::MachineApps() const {
  return UninstallEntries(HKEY_LOCAL_MACHINE, kUninstallKey);
}

std::vector<InstalledApp> WindowsSoftwareSource::UserApps() const {
  return UninstallEntries(HKEY_CURRENT_USER, kUninstallKey);
}

std::vector<InstalledApp> WindowsSoftwareSource::Wow64Apps() const {
  return UninstallEntries(HKEY_LOCAL_MACHINE, kWow64UninstallKey);
}

std::vector<std::string> WindowsSoftwareSource::EnvironmentEntries() const {
  std::vector<std::string> entries;
  wchar_t* block = GetEnvironmentStringsW();
  if (block == nullptr) return entries;
  for (const wchar_t* entry = block; *entry != L'\0'; entry += std::wcslen(entry) + 1) {
    entries.push_back(WideToUtf8(entry));
  }
  FreeEnvironmentStringsW(block);
  return entries;
}

std::vector<AutoRunEntry> WindowsSoftwareSource::MachineRuns() const { return RunEntries(HKEY_LOCAL_MACHINE); }

std::vector<AutoRunEntry> WindowsSoftwareSource::UserRuns() const { return RunEntries(HKEY_CURRENT_USER); }

std::vector<FolderEntry> WindowsSoftwareSource::UserStartupFolder() const { return StartupFolder(CSIDL_STARTUP); }

std::vector<FolderEntry> WindowsSoftwareSource::MachineStartupFolder() const {
  return StartupFolder(CSIDL_COMMON_STARTUP);
}

// The bytes of each line, in the ANSI code page, copied unchanged.
std::vector<std::string> WindowsSoftwareSource::LegacyStartupFileLines(LegacyStartupFile file) const {
  const wchar_t* path = file == LegacyStartupFile::kAutoExecBat ? L"c:\\Autoexec.bat" : L"c:\\Config.sys";
  std::vector<std::string> lines;
  const std::unique_ptr<std::FILE, FileCloser> in(_wfopen(path, L"rb"));
  if (!in) return lines;
  std::string line;
  bool pending = false;
  for (int c = std::fgetc(in.get()); c != EOF; c = std::fgetc(in.get())) {
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      line.clear();
      pending = false;
    } else {
      line += static_cast<char>(c);
      pending = true;
    }
  }
  if (pending) lines.push_back(line);
  return lines;
}

}  // namespace korvane
