#include "platform/windows/software/software_windows.h"

#include <windows.h>
#include <shlobj.h>

#include <chrono>
#include <cstdio>
#include <cwchar>
#include <memory>

#include "platform/windows/identity/identity_windows.h"
#include "platform/windows/support/deadline_windows.h"
#include "platform/windows/support/registry_windows.h"
#include "text/wide_text.h"

namespace korvane {
namespace {

constexpr char kUninstallKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
constexpr char kRunKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run\\";

// A Startup folder redirected to a share that is offline would hold the
// report for the network's time-out; a huge one would fill it.
constexpr std::chrono::milliseconds kStartupFolderDeadline{5000};
constexpr size_t kMostStartupEntries = 10000;

// DisplayName and DisplayVersion of every sub-key, in registry order, in one
// registry view (KEY_WOW64_64KEY or KEY_WOW64_32KEY; 0 for HKEY_CURRENT_USER,
// which has one).
std::vector<InstalledApp> UninstallEntries(HKEY root, REGSAM view) {
  std::vector<InstalledApp> apps;
  const RegistryKey key(root, kUninstallKey, view);
  for (const std::string& name : key.SubkeyNames()) {
    const RegistryKey entry(root, std::string(kUninstallKey) + "\\" + name, view);
    apps.push_back({entry.Text("DisplayName").value_or(""), entry.Text("DisplayVersion").value_or("")});
  }
  return apps;
}

std::vector<AutoRunEntry> RunEntries(HKEY root, REGSAM view) {
  std::vector<AutoRunEntry> runs;
  const RegistryKey key(root, kRunKey, view);
  for (const std::string& name : key.ValueNames()) runs.push_back({name, key.Text(name).value_or("")});
  return runs;
}

std::vector<FolderEntry> ListFolder(const std::wstring& folder) {
  std::vector<FolderEntry> entries;
  const std::wstring pattern = folder + L"\\*.*";
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return entries;
  do {
    FolderEntry entry;
    entry.name = WideBufferToUtf8(found.cFileName, std::size(found.cFileName));
    entry.ordinary_file = (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
    // System files (desktop.ini) are left out like hidden ones.
    entry.hidden = (found.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0;
    entries.push_back(entry);
  } while (entries.size() < kMostStartupEntries && FindNextFileW(search, &found));
  FindClose(search);
  return entries;
}

// The folder's path is not checked (CSIDL_FLAG_DONT_VERIFY), and its listing
// is given up after the deadline.
std::vector<FolderEntry> StartupFolder(int csidl) {
  wchar_t folder[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathW(nullptr, csidl | CSIDL_FLAG_DONT_VERIFY, nullptr, SHGFP_TYPE_CURRENT, folder)) ||
      folder[0] == L'\0') {
    return {};
  }
  std::wstring path(folder);
  return WithDeadline<std::vector<FolderEntry>>([path] { return ListFolder(path); }, kStartupFolderDeadline)
      .value_or(std::vector<FolderEntry>{});
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

// The machine's applications are those of the 64-bit view in both builds;
// the 32-bit ones (Wow6432Node) have their own list.
std::vector<InstalledApp> WindowsSoftwareSource::MachineApps() const {
  return UninstallEntries(HKEY_LOCAL_MACHINE, KEY_WOW64_64KEY);
}

std::vector<InstalledApp> WindowsSoftwareSource::UserApps() const { return UninstallEntries(HKEY_CURRENT_USER, 0); }

std::vector<InstalledApp> WindowsSoftwareSource::Wow64Apps() const {
  return UninstallEntries(HKEY_LOCAL_MACHINE, KEY_WOW64_32KEY);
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

// Windows runs the Run entries of both views at logon; a 32-bit Windows has
// only one.
std::vector<AutoRunEntry> WindowsSoftwareSource::MachineRuns() const {
  std::vector<AutoRunEntry> runs = RunEntries(HKEY_LOCAL_MACHINE, KEY_WOW64_64KEY);
  if (WindowsIs64BitOS()) {
    for (AutoRunEntry& run : RunEntries(HKEY_LOCAL_MACHINE, KEY_WOW64_32KEY)) runs.push_back(std::move(run));
  }
  return runs;
}

std::vector<AutoRunEntry> WindowsSoftwareSource::UserRuns() const { return RunEntries(HKEY_CURRENT_USER, 0); }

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
