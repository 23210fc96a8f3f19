/*
 * Turns a SystemFolder into a UTF-8 path. The temporary and the current folder are worked out from
 * the environment and the process, and the others are looked up in a table and asked of the shell.
 * The temporary folder can turn into the current one, so it has to be handled first. An empty
 * string means that no path was found.
 */
#include "platform/windows/settings/folders_windows.h"

#include <windows.h>
#include <shlobj.h>

#include <array>
#include <iterator>

#include "text/wide_text.h"

namespace korvane {
namespace {

struct FolderCsidl {
  SystemFolder folder;
  int csidl;
};

// The temporary and the current folder have no row, as FolderPath settles them before it searches.
// Any other folder without a row gives an empty path.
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

}  // namespace

std::string WindowsFolderSource::FolderPath(SystemFolder folder) const {
  wchar_t path[MAX_PATH] = {};
  // The temporary folder is TEMP when both TMP and TEMP are set, otherwise
  // the current folder.
  if (folder == SystemFolder::kTemp) {
    const DWORD n = GetEnvironmentVariableW(L"TEMP", path, static_cast<DWORD>(std::size(path)));
    // TMP is only tested for being set; its value is not used. An n of the buffer's size or more
    // means that TEMP did not fit, and then the current folder is taken too.
    if (GetEnvironmentVariableW(L"TMP", nullptr, 0) > 0 && n > 0 && n < std::size(path)) {
      return WideToUtf8(std::wstring_view(path, n));
    }
    folder = SystemFolder::kCurrent;
  }
  // The current folder in its long form.
  if (folder == SystemFolder::kCurrent) {
    const DWORD n = GetCurrentDirectoryW(static_cast<DWORD>(std::size(path)), path);
    // On success n leaves out the terminator; when the buffer is too small it is the size needed.
    // A path of 300 characters gives 301, which is over MAX_PATH (260), so the result is empty.
    if (n == 0 || n >= std::size(path)) return {};
    wchar_t long_path[MAX_PATH] = {};
    const DWORD m = GetLongPathNameW(path, long_path, static_cast<DWORD>(std::size(long_path)));
    // Without a long form, the path is returned as Windows gave it.
    if (m == 0 || m >= std::size(long_path)) return WideToUtf8(std::wstring_view(path, n));
    return WideToUtf8(std::wstring_view(long_path, m));
  }
  for (const FolderCsidl& entry : kFolderCsidls) {
    if (entry.folder != folder) continue;
    // Not verified: a folder redirected to an offline share would hold the
    // report for the network's time-out, and the path is what is printed.
    if (FAILED(SHGetFolderPathW(nullptr, entry.csidl | CSIDL_FLAG_DONT_VERIFY, nullptr, SHGFP_TYPE_CURRENT, path))) {
      return {};
    }
    return WideBufferToUtf8(path, std::size(path));
  }
  return {};
}

}  // namespace korvane
