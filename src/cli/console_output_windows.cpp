/*
 * Puts std::cout and std::cerr, where their handles are consoles, on buffers that pass UTF-16 to
 * WriteConsoleW. The buffer std::cout had before is kept in ConsoleOutputBytes so that it can be
 * put back later.
 */
#include <windows.h>

#include <iostream>
#include <memory>

#include "cli/console_output.h"
#include "cli/console_text_buffer_windows.h"

namespace korvane {
namespace {

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  // The NUL device is a character file too; only a real console also answers GetConsoleMode.
  return handle != INVALID_HANDLE_VALUE && handle != nullptr && GetFileType(handle) == FILE_TYPE_CHAR &&
         GetConsoleMode(handle, &mode) != 0;
}

std::unique_ptr<ConsoleTextBuffer> ConsoleBufferFor(HANDLE handle) {
  return std::make_unique<ConsoleTextBuffer>([handle](std::wstring_view text) {
    DWORD written = 0;
    return WriteConsoleW(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) != 0;
  });
}

}  // namespace

void UseConsoleTextOutput() {
  // For the life of the program: the streams hold them until exit.
  static std::unique_ptr<ConsoleTextBuffer> out;
  static std::unique_ptr<ConsoleTextBuffer> err;
  // The test of out keeps a second call from saving the console buffer as the original one.
  if (const HANDLE handle = GetStdHandle(STD_OUTPUT_HANDLE); IsConsole(handle) && !out) {
    out = ConsoleBufferFor(handle);
    ConsoleOutputBytes() = std::cout.rdbuf(out.get());
  }
  if (const HANDLE handle = GetStdHandle(STD_ERROR_HANDLE); IsConsole(handle) && !err) {
    err = ConsoleBufferFor(handle);
    std::cerr.rdbuf(err.get());
  }
}

std::streambuf*& ConsoleOutputBytes() {
  static std::streambuf* bytes = nullptr;
  return bytes;
}

}  // namespace korvane
