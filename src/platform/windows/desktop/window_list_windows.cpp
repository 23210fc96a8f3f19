/*
 * Collects the top-level windows by letting EnumWindows call AddWindow for each, which appends one
 * entry to the vector passed through the LPARAM.
 */
#include "platform/windows/desktop/window_list_windows.h"

#include <windows.h>

#include <iterator>

#include "text/wide_text.h"

namespace korvane {
namespace {

BOOL CALLBACK AddWindow(HWND window, LPARAM found) {
  TopLevelWindow entry;
  wchar_t text[512] = {};
  if (GetClassNameW(window, text, static_cast<int>(std::size(text))) > 0) {
    entry.class_name = WideBufferToUtf8(text, std::size(text));
  }
  text[0] = L'\0';
  // Zero means no title or a failure; the title then stays empty and the window is still listed.
  if (GetWindowTextW(window, text, static_cast<int>(std::size(text))) > 0) {
    entry.title = WideBufferToUtf8(text, std::size(text));
  }
  entry.id = reinterpret_cast<uintptr_t>(window);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  entry.pid = pid;
  reinterpret_cast<std::vector<TopLevelWindow>*>(found)->push_back(entry);
  return TRUE;
}

}  // namespace

WindowList WindowsWindowListSource::TopLevelWindows() const {
  WindowList list;
  // If enumeration fails midway, entries already added stay in the list.
  list.enumerated = EnumWindows(AddWindow, reinterpret_cast<LPARAM>(&list.windows)) != FALSE;
  return list;
}

}  // namespace korvane
