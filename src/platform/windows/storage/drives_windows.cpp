#include "platform/windows/storage/drives_windows.h"

#include <windows.h>

#include "text/wide_text.h"

namespace korvane {
namespace {

// A drive without a medium answers with an error instead of a system dialog
// while this lives; the previous mode comes back on every path.
class CriticalErrorsFail {
 public:
  CriticalErrorsFail() : previous_(SetErrorMode(SEM_FAILCRITICALERRORS)) {}
  ~CriticalErrorsFail() { SetErrorMode(previous_); }
  CriticalErrorsFail(const CriticalErrorsFail&) = delete;
  CriticalErrorsFail& operator=(const CriticalErrorsFail&) = delete;

 private:
  UINT previous_;
};

// "C:" → L"C:\".
std::wstring RootOf(const std::string& entry) { return Utf8ToWide(entry + "\\"); }

}  // namespace

std::vector<DriveEntry> WindowsDriveSource::Drives() const {
  std::vector<DriveEntry> drives;
  const DWORD mask = GetLogicalDrives();
  for (int letter = 0; letter < 26; ++letter) {
    if ((mask & (1u << letter)) == 0) continue;
    const std::string entry{static_cast<char>('A' + letter), ':'};
    drives.push_back({entry, static_cast<DriveKind>(GetDriveTypeW(RootOf(entry).c_str()))});
  }
  return drives;
}

std::optional<DiskSpace> WindowsDriveSource::Space(const std::string& entry) const {
  const CriticalErrorsFail quiet;
  ULARGE_INTEGER available{};
  ULARGE_INTEGER total{};
  ULARGE_INTEGER free{};
  // The root: "C:" alone names the current folder of that drive, which may
  // be another volume mounted below it.
  if (!GetDiskFreeSpaceExW(RootOf(entry).c_str(), &available, &total, &free)) return std::nullopt;
  return DiskSpace{total.QuadPart, free.QuadPart};
}

std::optional<VolumeInformation> WindowsDriveSource::Volume(const std::string& entry) const {
  const CriticalErrorsFail quiet;
  wchar_t name[MAX_PATH + 1] = {};
  wchar_t file_system[MAX_PATH + 1] = {};
  DWORD serial = 0;
  DWORD max_component = 0;
  DWORD flags = 0;
  if (!GetVolumeInformationW(RootOf(entry).c_str(), name, static_cast<DWORD>(std::size(name)), &serial, &max_component,
                             &flags, file_system, static_cast<DWORD>(std::size(file_system)))) {
    return std::nullopt;
  }
  return VolumeInformation{WideBufferToUtf8(name, std::size(name)),
                           WideBufferToUtf8(file_system, std::size(file_system)), serial};
}

}  // namespace korvane
