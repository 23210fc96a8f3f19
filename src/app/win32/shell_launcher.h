#pragma once
// Opens the report in Notepad through the shell.

#include <windows.h>

#include "app/launcher.h"

namespace korvane::win32 {

// The shell's "open" on "Notepad.exe" (found on the search path) with the
// path as the parameter text, unquoted, in a normal window, no start folder.
// Returns at once; a failure to start is not reported.
class NotepadLauncher : public Launcher {
 public:
  explicit NotepadLauncher(HWND owner) : owner_(owner) {}
  void OpenFile(const std::string& path) override;

 private:
  HWND owner_;
};

}  // namespace korvane::win32
