// The report file on Windows: CreateFile (others may read it while it is
// written), WriteFile and CloseHandle.

#include <windows.h>

#include <algorithm>

#include "report/report_file_native.h"
#include "text/system_error_text.h"
#include "text/wide_text.h"

namespace korvane::report_file_native {

Handle Create(const std::string& path, std::string& reason) {
  // CREATE_ALWAYS empties an existing file. The share mode keeps other programs from opening it
  // for writing or deleting it while this handle is open.
  const HANDLE file = CreateFileW(Utf8ToWide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  // CreateFileW reports failure with INVALID_HANDLE_VALUE, not with null.
  if (file == INVALID_HANDLE_VALUE) {
    reason = SystemErrorText(GetLastError());
    return kNoFile;
  }
  return reinterpret_cast<Handle>(file);
}

bool WriteAll(Handle file, const char* data, size_t size, std::string& reason) {
  size_t done = 0;
  while (done < size) {
    // WriteFile takes a 32-bit count, so a larger buffer goes out in pieces of at most 1 GiB: 2.5
    // GiB takes writes of 1, 1 and 0.5.
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(size - done, 1u << 30));
    DWORD written = 0;
    // A write that takes no bytes ends the loop as a failure, since done would otherwise never
    // advance.
    if (!WriteFile(reinterpret_cast<HANDLE>(file), data + done, chunk, &written, nullptr) || written == 0) {
      reason = SystemErrorText(GetLastError());
      return false;
    }
    done += written;
  }
  return true;
}

bool Close(Handle file, std::string& reason) {
  if (!CloseHandle(reinterpret_cast<HANDLE>(file))) {
    reason = SystemErrorText(GetLastError());
    return false;
  }
  return true;
}

}  // namespace korvane::report_file_native
