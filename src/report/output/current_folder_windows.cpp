#include <windows.h>

#include <stdexcept>

#include "report/output/current_folder.h"
#include "text/system_error_text.h"
#include "text/wide_text.h"

namespace korvane {

std::string PathInCurrentFolder(const std::string& file_name) {
  const DWORD needed = GetCurrentDirectoryW(0, nullptr);
  std::wstring folder(needed, L'\0');
  const DWORD length = needed == 0 ? 0 : GetCurrentDirectoryW(needed, folder.data());
  if (length == 0 || length >= needed) {
    throw std::runtime_error("cannot read the current folder: " + SystemErrorText(GetLastError()));
  }
  folder.resize(length);
  if (folder.back() != L'\\') folder += L'\\';
  return WideToUtf8(folder) + file_name;
}

}  // namespace korvane
