/*
 * Runs a Windows command with its output on a pipe, and picks single values out of the text that
 * comes back. RegQuery depends on CaptureOutput for the text and passes on its nullopt. Reading
 * the prefix's folder and a file's lines are separate helpers that start no process, and nothing
 * is kept between calls.
 */
#include "platform/windows/wine_tools.h"

#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <memory>

#include "text/wide_text.h"

namespace korvane::testing {
namespace {

struct HandleCloser {
  void operator()(HANDLE handle) const {
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  }
};

}  // namespace

std::optional<std::string> CaptureOutput(const std::string& command_line) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE read_end = nullptr;
  HANDLE write_end = nullptr;
  if (!CreatePipe(&read_end, &write_end, &inherit, 0)) return std::nullopt;
  const std::unique_ptr<void, HandleCloser> reader(read_end);
  std::unique_ptr<void, HandleCloser> writer(write_end);
  // The pipe was made inheritable at both ends, but the child needs only the write end.
  SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = write_end;
  startup.hStdError = write_end;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  PROCESS_INFORMATION process{};
  // CreateProcessW may write into the command line, so it gets a mutable copy.
  std::wstring line = Utf8ToWide(command_line);
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                      &process)) {
    return std::nullopt;
  }
  // ReadFile reports the end only when no write handle is left; one kept here would hang the loop
  // after the child exits.
  writer.reset();  // the child holds the only write end now
  std::string output;
  char buffer[4096];
  DWORD n = 0;
  while (ReadFile(read_end, buffer, sizeof buffer, &n, nullptr) && n > 0) output.append(buffer, n);
  // The pipe is drained before the wait, so a child with much output cannot block on a full pipe.
  // The exit code is not read: a command that ran and failed still returns its text.
  WaitForSingleObject(process.hProcess, 60000);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return output;
}

std::optional<std::string> RegQuery(const std::string& key, const std::string& value, const std::string& view) {
  const std::optional<std::string> output =
      CaptureOutput("reg.exe query \"" + key + "\" /v \"" + value + "\"" + (view.empty() ? "" : " " + view));
  if (!output) return std::nullopt;
  // "    Name    REG_TYPE    data"
  const std::string prefix = "    " + value + "    ";
  size_t start = 0;
  while (start < output->size()) {
    size_t end = output->find('\n', start);
    if (end == std::string::npos) end = output->size();
    std::string line = output->substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The four spaces closing the prefix keep "Product" from matching "ProductName".
    if (line.compare(0, prefix.size(), prefix) == 0) {
      const size_t type_end = line.find("    ", prefix.size());
      // In "    N    REG_DWORD    0xa" the gap after the type is found and "0xa" returned. A
      // listed value without data gives an empty string, not nullopt.
      return type_end == std::string::npos ? std::string() : line.substr(type_end + 4);
    }
    start = end + 1;
  }
  return std::nullopt;
}

std::optional<std::string> WinePrefixFolder() {
  const char* prefix = std::getenv("WINEPREFIX");
  if (prefix == nullptr || prefix[0] != '/') return std::nullopt;
  return std::string("Z:") + prefix;
}

std::vector<std::string> TextFileLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

}  // namespace korvane::testing
