/*
 * Answers questions about memory, power, locale, folders, printers, fonts and windows by asking
 * Windows on each call, with no state kept between calls. A failed memory query throws, while the
 * other sources fall back to default or empty values, so their callers must expect gaps. Text
 * arrives as UTF-16 in local buffers and leaves as UTF-8. Fonts and windows are gathered by
 * callbacks that receive the address of the caller's result vector through the LPARAM argument.
 */
#include "platform/windows/memory_windows.h"

#include <windows.h>
#include <shlobj.h>
#include <winspool.h>

#include <array>
#include <stdexcept>

#include "text/system_error_text.h"
#include "text/wide_text.h"

namespace korvane {
namespace {

// The calling thread's locale.
std::string LocaleText(LCTYPE item) {
  wchar_t buffer[256] = {};
  // The return value is 0 on failure, which includes an item too long for the 256 characters, so
  // such an item reads as empty rather than cut short.
  if (GetLocaleInfoW(GetThreadLocale(), item, buffer, static_cast<int>(std::size(buffer))) <= 0) return {};
  return WideBufferToUtf8(buffer, std::size(buffer));
}

struct FolderCsidl {
  SystemFolder folder;
  int csidl;
};

// FolderPath searches this table from the top. The temporary and current folders need no row
// because they are answered before the search.
constexpr std::array kFolderCsidls{
    FolderCsidl{SystemFolder::kWindows, CSIDL_WINDOWS},
    FolderCsidl{SystemFolder::kSystem, CSIDL_SYSTEM},
    FolderCsidl{SystemFolder::kProfile, CSIDL_PROFILE},
    FolderCsidl{SystemFolder::kPersonal, CSIDL_PERSONAL},
    FolderCsidl{SystemFolder::kProgramFiles, CSIDL_PROGRAM_FILES},
    FolderCsidl{SystemFolder::kPrograms, CSIDL_PROGRAMS},
    FolderCsidl{SystemFolder::kCommonPrograms, CSIDL_COMMON_PROGRAMS},
    FolderCsidl{SystemFolder::kCommonFiles, CSIDL_PROGRAM_FILES_COMMON},
    FolderCsidl{SystemFolder::kDesktop, CSIDL_DESKTOPDIRECTORY},
    FolderCsidl{SystemFolder::kCommonDesktop, CSIDL_COMMON_DESKTOPDIRECTORY},
    FolderCsidl{SystemFolder::kAppData, CSIDL_APPDATA},
    FolderCsidl{SystemFolder::kCommonAppData, CSIDL_COMMON_APPDATA},
    FolderCsidl{SystemFolder::kFavorites, CSIDL_FAVORITES},
    FolderCsidl{SystemFolder::kCommonFavorites, CSIDL_COMMON_FAVORITES},
    FolderCsidl{SystemFolder::kStartMenu, CSIDL_STARTMENU},
    FolderCsidl{SystemFolder::kStartup, CSIDL_STARTUP},
    FolderCsidl{SystemFolder::kCommonStartup, CSIDL_COMMON_STARTUP},
    FolderCsidl{SystemFolder::kCookies, CSIDL_COOKIES},
    FolderCsidl{SystemFolder::kFonts, CSIDL_FONTS},
    FolderCsidl{SystemFolder::kHistory, CSIDL_HISTORY},
    FolderCsidl{SystemFolder::kInternetCache, CSIDL_INTERNET_CACHE},
    FolderCsidl{SystemFolder::kNethood, CSIDL_NETHOOD},
    FolderCsidl{SystemFolder::kPrinthood, CSIDL_PRINTHOOD},
    FolderCsidl{SystemFolder::kRecent, CSIDL_RECENT},
    FolderCsidl{SystemFolder::kSendTo, CSIDL_SENDTO},
    FolderCsidl{SystemFolder::kTemplates, CSIDL_TEMPLATES},
};

// Called once per family and character set, so a family covering several sets is added several
// times. Returning 0 would end the enumeration early.
int CALLBACK AddFontFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM found) {
  reinterpret_cast<std::vector<std::string>*>(found)->push_back(
      WideBufferToUtf8(font->lfFaceName, std::size(font->lfFaceName)));
  return 1;
}

// Adds each window even when its class or title can't be read; that field then stays empty. Longer
// texts are cut to 511 characters plus the terminator.
BOOL CALLBACK AddWindow(HWND window, LPARAM found) {
  TopLevelWindow entry;
  wchar_t text[512] = {};
  if (GetClassNameW(window, text, static_cast<int>(std::size(text))) > 0) {
    entry.class_name = WideBufferToUtf8(text, std::size(text));
  }
  // The buffer still holds the class name, which must not pass for the title.
  text[0] = L'\0';
  if (GetWindowTextW(window, text, static_cast<int>(std::size(text))) > 0) {
    entry.title = WideBufferToUtf8(text, std::size(text));
  }
  entry.id = reinterpret_cast<uintptr_t>(window);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  entry.pid = pid;
  reinterpret_cast<std::vector<TopLevelWindow>*>(found)->push_back(entry);
  // FALSE would stop the enumeration and make EnumWindows report failure, which TopLevelWindows
  // would record in its enumerated flag.
  return TRUE;
}

}  // namespace

MemoryStatus WindowsMemorySource::Status() const {
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status;
  if (!GlobalMemoryStatusEx(&status)) {
    throw std::runtime_error("GlobalMemoryStatusEx failed: " + SystemErrorText(GetLastError()));
  }
  SYSTEM_INFO info{};
  GetSystemInfo(&info);
  MemoryStatus memory;
  memory.physical_total = status.ullTotalPhys;
  memory.physical_available = status.ullAvailPhys;
  memory.commit_total = status.ullTotalPageFile;
  memory.commit_available = status.ullAvailPageFile;
  memory.virtual_total = status.ullTotalVirtual;
  memory.virtual_available = status.ullAvailVirtual;
  memory.extended_virtual_available = status.ullAvailExtendedVirtual;
  memory.min_app_address = reinterpret_cast<uintptr_t>(info.lpMinimumApplicationAddress);
  memory.max_app_address = reinterpret_cast<uintptr_t>(info.lpMaximumApplicationAddress);
  return memory;
}

PowerStatus WindowsPowerSource::Status() const {
  PowerStatus power;
  SYSTEM_POWER_STATUS status{};
  if (!GetSystemPowerStatus(&status)) return power;
  // Windows' codes are passed on uninterpreted, including its markers for unknown, such as 255 for
  // the percentage.
  power.ac_line_status = status.ACLineStatus;
  power.battery_flag = status.BatteryFlag;
  power.battery_life_percent = status.BatteryLifePercent;
  power.battery_life_time = status.BatteryLifeTime;
  return power;
}

LocaleInfo WindowsLocaleSource::Locale() const {
  LocaleInfo locale;
  TIME_ZONE_INFORMATION zone{};
  // A zone without daylight saving returns TIME_ZONE_ID_UNKNOWN, which is still a success, so only
  // the invalid value is excluded.
  if (GetTimeZoneInformation(&zone) != TIME_ZONE_ID_INVALID) {
    locale.time_zone = WideBufferToUtf8(zone.StandardName, std::size(zone.StandardName));
    // The bias is what is added to local time to get UTC, so UTC+1 gives -60. The daylight shift
    // is not included.
    locale.time_zone_bias_minutes = static_cast<int>(zone.Bias);
  }
  locale.long_date_format = LocaleText(LOCALE_SLONGDATE);
  locale.short_date_format = LocaleText(LOCALE_SSHORTDATE);
  locale.time_format = LocaleText(LOCALE_STIMEFORMAT);
  locale.morning_symbol = LocaleText(LOCALE_S1159);
  locale.afternoon_symbol = LocaleText(LOCALE_S2359);
  locale.currency_symbol = LocaleText(LOCALE_SCURRENCY);
  // This is the system's default language, while the formats above follow the calling thread's
  // locale; the two can differ.
  const LANGID language = GetSystemDefaultLangID();
  wchar_t name[256] = {};
  VerLanguageNameW(language, name, static_cast<DWORD>(std::size(name)));
  locale.language_name = WideBufferToUtf8(name, std::size(name));
  locale.language_id = language;
  return locale;
}

std::string WindowsFolderSource::FolderPath(SystemFolder folder) const {
  wchar_t path[MAX_PATH] = {};
  // The temporary folder is TEMP when both TMP and TEMP are set, otherwise
  // the current folder.
  if (folder == SystemFolder::kTemp) {
    // On success n excludes the terminator; when the buffer is too small it is the size needed,
    // including it. With 260 places, a 259-character value gives 259 and is accepted, and a
    // 260-character one gives 261 and is refused.
    const DWORD n = GetEnvironmentVariableW(L"TEMP", path, static_cast<DWORD>(std::size(path)));
    if (GetEnvironmentVariableW(L"TMP", nullptr, 0) > 0 && n > 0 && n < std::size(path)) {
      return WideToUtf8(std::wstring_view(path, n));
    }
    // Continues into the next block, which must therefore stay below this one.
    folder = SystemFolder::kCurrent;
  }
  // The current folder in its long form.
  if (folder == SystemFolder::kCurrent) {
    const DWORD n = GetCurrentDirectoryW(static_cast<DWORD>(std::size(path)), path);
    if (n == 0 || n >= std::size(path)) return {};
    wchar_t long_path[MAX_PATH] = {};
    const DWORD m = GetLongPathNameW(path, long_path, static_cast<DWORD>(std::size(long_path)));
    // If the long form can't be had or doesn't fit, the path is returned as the system gave it.
    if (m == 0 || m >= std::size(long_path)) return WideToUtf8(std::wstring_view(path, n));
    return WideToUtf8(std::wstring_view(long_path, m));
  }
  for (const FolderCsidl& entry : kFolderCsidls) {
    if (entry.folder != folder) continue;
    // The null token means the current user, and SHGFP_TYPE_CURRENT asks for the folder's present
    // location, even if it was moved from its default.
    if (FAILED(SHGetFolderPathW(nullptr, entry.csidl, nullptr, SHGFP_TYPE_CURRENT, path))) return {};
    return WideBufferToUtf8(path, std::size(path));
  }
  return {};
}

std::vector<std::string> WindowsPrinterSource::PrinterNames() const {
  const DWORD flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
  DWORD needed = 0;
  DWORD count = 0;
  // Called without a buffer just to learn the size, so its failure is expected and ignored. A size
  // of 0 means there is nothing to list.
  EnumPrintersW(flags, nullptr, 4, nullptr, 0, &needed, &count);
  std::vector<std::string> names;
  if (needed == 0) return names;
  std::vector<BYTE> buffer(needed);
  if (!EnumPrintersW(flags, nullptr, 4, buffer.data(), needed, &needed, &count)) return names;
  // The name pointers refer to text inside the same buffer, so it must live until the names are
  // converted. If the list outgrew it between the calls, the second call fails and the result is
  // empty.
  const auto* printers = reinterpret_cast<const PRINTER_INFO_4W*>(buffer.data());
  for (DWORD i = 0; i < count; ++i) {
    if (printers[i].pPrinterName != nullptr) names.push_back(WideToUtf8(printers[i].pPrinterName));
  }
  return names;
}

std::vector<std::string> WindowsFontSource::FontFamilies() const {
  std::vector<std::string> families;
  HDC screen = GetDC(nullptr);
  if (screen == nullptr) return families;
  LOGFONTW pattern{};
  // Together with the empty face name left by the zeroed pattern, this asks for every family in
  // every character set.
  pattern.lfCharSet = DEFAULT_CHARSET;
  EnumFontFamiliesExW(screen, &pattern, AddFontFamily, reinterpret_cast<LPARAM>(&families), 0);
  ReleaseDC(nullptr, screen);
  return families;
}

WindowList WindowsWindowListSource::TopLevelWindows() const {
  WindowList list;
  // EnumWindows runs the callback before it returns, so the vector's address stays valid. The flag
  // tells a failed enumeration from one that found no windows.
  list.enumerated = EnumWindows(AddWindow, reinterpret_cast<LPARAM>(&list.windows)) != FALSE;
  return list;
}

}  // namespace korvane
