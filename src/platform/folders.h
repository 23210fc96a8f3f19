#pragma once
// The user's and the system's well-known folders.

#include <string>

namespace korvane {

enum class SystemFolder {
  kWindows,
  kSystem,
  kProfile,
  kPersonal,
  kProgramFiles,
  kPrograms,
  kCommonPrograms,
  kCommonFiles,
  kTemp,
  kDesktop,
  kCommonDesktop,
  kAppData,
  kCommonAppData,
  kFavorites,
  kCommonFavorites,
  kStartMenu,
  kStartup,
  kCommonStartup,
  kCookies,
  kFonts,
  kHistory,
  kInternetCache,
  kNethood,
  kPrinthood,
  kRecent,
  kSendTo,
  kTemplates,
  kCurrent,
};

class FolderSource {
 public:
  virtual ~FolderSource() = default;
  // The folder's full path; empty when the system has no such folder.
  virtual std::string FolderPath(SystemFolder folder) const = 0;
};

}  // namespace korvane
