/*
 * Implements the current folder, the arguments and binary output with wide Windows calls,
 * converting their text to UTF-8.
 */
#include <windows.h>
#include <shellapi.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <stdexcept>

#include "cli/native_paths.h"
#include "report/system_error_text.h"
#include "report/wide_text.h"

namespace korvane {

std::string PathInCurrentFolder(const std::string& file_name) {
  // The first call counts the terminating null, the second does not: C:\Data needs 8 and then
  // returns 7. A length of at least needed means the folder grew longer between the calls.
  const DWORD needed = GetCurrentDirectoryW(0, nullptr);
  std::wstring folder(needed, L'\0');
  const DWORD length = needed == 0 ? 0 : GetCurrentDirectoryW(needed, folder.data());
  if (length == 0 || length >= needed) {
    throw std::runtime_error("cannot read the current folder: " + SystemErrorText(GetLastError()));
  }
  folder.resize(length);
  // A drive's root, such as C:\, already ends in a backslash.
  if (folder.back() != L'\\') folder += L'\\';
  return WideToUtf8(folder) + file_name;
}

// The ANSI argv loses characters outside the code page; the wide command
// line keeps them.
std::vector<std::string> ProgramArguments(int, char**) {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> args;
  if (wide == nullptr) return args;
  for (int i = 1; i < count; ++i) args.push_back(WideToUtf8(wide[i]));
  LocalFree(wide);
  return args;
}

void UseBinaryStandardOutput() {
  // Text already buffered must leave under the old mode.
  std::fflush(stdout);
  _setmode(_fileno(stdout), _O_BINARY);
}

}  // namespace korvane
