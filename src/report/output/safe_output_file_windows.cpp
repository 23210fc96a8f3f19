// The report's output files on Windows (SafeOutputFile): a temporary file
// beside the target, FlushFileBuffers, MoveFileEx replacing the target.

#include <windows.h>

#include <algorithm>
#include <atomic>

#include "report/output/safe_output_file.h"
#include "text/system_error_text.h"
#include "text/wide_text.h"

namespace korvane {
namespace {

std::string LastErrorText() { return SystemErrorText(GetLastError()); }

std::wstring FolderOf(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"\\/:");
  return slash == std::wstring::npos ? L"" : path.substr(0, slash + 1);
}

std::wstring NameOf(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"\\/:");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

HANDLE CreateTemporary(const std::wstring& path, std::wstring& temp_path) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp_path = FolderOf(path) + L"." + NameOf(path) + L"." + std::to_wstring(GetCurrentProcessId()) + L"-" +
                std::to_wstring(counter++) + L"-" + std::to_wstring(GetTickCount() % 1000000) + L".tmp";
    const HANDLE file = CreateFileW(temp_path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  return INVALID_HANDLE_VALUE;
}

// Same volume and file index; false when either cannot be opened.
bool FileId(const std::string& path, BY_HANDLE_FILE_INFORMATION& info) {
  const HANDLE file = CreateFileW(Utf8ToWide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool ok = GetFileInformationByHandle(file, &info) != 0;
  CloseHandle(file);
  return ok;
}

}  // namespace

bool SafeOutputFile::Open(const std::string& path, std::string& reason) {
  Discard();
  const std::wstring wide = Utf8ToWide(path);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    reason = SystemErrorText(ERROR_ACCESS_DENIED);
    return false;
  }
  // Opening the existing target for writing tells a read-only file, one
  // held by another program and a device apart from a file that may be
  // replaced.
  const HANDLE existing = CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (existing == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_NOT_FOUND) {
      reason = SystemErrorText(error);
      return false;
    }
  } else if (GetFileType(existing) != FILE_TYPE_DISK) {
    handle_ = reinterpret_cast<intptr_t>(existing);
    path_ = path;
    return true;
  } else {
    CloseHandle(existing);
  }
  std::wstring temp_path;
  const HANDLE file = CreateTemporary(wide, temp_path);
  if (file == INVALID_HANDLE_VALUE) {
    reason = LastErrorText();
    return false;
  }
  handle_ = reinterpret_cast<intptr_t>(file);
  path_ = path;
  temp_path_ = WideToUtf8(temp_path);
  return true;
}

bool SafeOutputFile::Write(const char* data, size_t size, std::string& reason) {
  if (handle_ == kNoHandle) {
    reason = SystemErrorText(ERROR_INVALID_HANDLE);
    return false;
  }
  size_t done = 0;
  while (done < size) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(size - done, 1u << 30));
    DWORD written = 0;
    if (!WriteFile(reinterpret_cast<HANDLE>(handle_), data + done, chunk, &written, nullptr) || written == 0) {
      reason = LastErrorText();
      return false;
    }
    done += written;
  }
  return true;
}

bool SafeOutputFile::Commit(std::string& reason) {
  if (handle_ == kNoHandle) {
    reason = SystemErrorText(ERROR_INVALID_HANDLE);
    return false;
  }
  const HANDLE file = reinterpret_cast<HANDLE>(handle_);
  bool ok = true;
  if (!temp_path_.empty() && !FlushFileBuffers(file)) {
    reason = LastErrorText();
    ok = false;
  }
  if (!CloseHandle(file) && ok) {
    reason = LastErrorText();
    ok = false;
  }
  handle_ = kNoHandle;
  const std::wstring temp = Utf8ToWide(temp_path_);
  if (ok && !temp_path_.empty() &&
      !MoveFileExW(temp.c_str(), Utf8ToWide(path_).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    reason = LastErrorText();
    ok = false;
  }
  if (!ok && !temp_path_.empty()) DeleteFileW(temp.c_str());
  temp_path_.clear();
  return ok;
}

void SafeOutputFile::Discard() {
  if (handle_ != kNoHandle) CloseHandle(reinterpret_cast<HANDLE>(handle_));
  handle_ = kNoHandle;
  if (!temp_path_.empty()) DeleteFileW(Utf8ToWide(temp_path_).c_str());
  temp_path_.clear();
}

PathKind KindOfPath(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(Utf8ToWide(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    // Devices such as NUL and CON have no attributes but do open.
    const HANDLE file = CreateFileW(Utf8ToWide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return PathKind::kMissing;
    CloseHandle(file);
    return PathKind::kOther;
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return PathKind::kDirectory;
  return PathKind::kRegularFile;
}

bool IsSameExistingFile(const std::string& a, const std::string& b) {
  BY_HANDLE_FILE_INFORMATION ia{}, ib{};
  if (!FileId(a, ia) || !FileId(b, ib)) return false;
  return ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber && ia.nFileIndexHigh == ib.nFileIndexHigh &&
         ia.nFileIndexLow == ib.nFileIndexLow;
}

}  // namespace korvane
