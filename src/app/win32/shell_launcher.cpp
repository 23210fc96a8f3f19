/*
 * Starts Notepad on a file through the shell, ignoring the result of the call.
 */
#include "app/win32/shell_launcher.h"

#include <shellapi.h>

#include "text/wide_text.h"

namespace korvane::win32 {

void NotepadLauncher::OpenFile(const std::string& path) {
  ShellExecuteW(owner_, L"open", L"Notepad.exe", Utf8ToWide(path).c_str(), nullptr, SW_SHOWNORMAL);
}

}  // namespace korvane::win32
