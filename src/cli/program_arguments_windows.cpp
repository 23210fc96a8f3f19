#include <windows.h>
#include <shellapi.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <iostream>

#include "cli/console_text_buffer_windows.h"
#include "cli/program_arguments.h"
#include "text/wide_text.h"

namespace korvane {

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
  std::cout.flush();
  if (std::streambuf* bytes = ConsoleOutputBytes(); bytes != nullptr) {
    std::cout.rdbuf(bytes);
    ConsoleOutputBytes() = nullptr;
  }
  std::fflush(stdout);
  _setmode(_fileno(stdout), _O_BINARY);
}

}  // namespace korvane
