// The report's output files on Windows: a short-named temporary file beside
// the target, FlushFileBuffers, MoveFileEx replacing the target (for files
// that are placed together, the old target is first moved aside, so that it
// can be put back).

#include <windows.h>

#include <algorithm>
#include <atomic>

#include "report/output/pending_output.h"
#include "text/system_error_text.h"
#include "text/wide_text.h"

namespace korvane {
namespace {

std::string LastErrorText() { return SystemErrorText(GetLastError()); }

std::wstring FolderOf(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"\\/:");
  return slash == std::wstring::npos ? L"" : path.substr(0, slash + 1);
}

// A name of its own beside the target, short enough for a target name of
// 255 characters.
std::wstring TemporaryName(const std::wstring& folder, const wchar_t* extension) {
  static std::atomic<unsigned> counter{0};
  return folder + L".korvane-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(counter++) + extension;
}

HANDLE CreateTemporary(const std::wstring& path, std::wstring& temp_path) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp_path = TemporaryName(FolderOf(path), L".tmp");
    const HANDLE file = CreateFileW(temp_path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  return INVALID_HANDLE_VALUE;
}

bool WriteAll(HANDLE file, std::string_view bytes, std::string& reason) {
  size_t done = 0;
  while (done < bytes.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0) {
      reason = LastErrorText();
      return false;
    }
    done += written;
  }
  return true;
}

// A file that can be replaced (kReplaced), a device (kDirect), or false with
// the reason: a folder, a read-only file, one held by another program.
bool ClassifyTarget(const std::string& path, OutputKind& kind, bool& exists, std::string& reason) {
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
  kind = OutputKind::kReplaced;
  exists = existing != INVALID_HANDLE_VALUE;
  if (!exists) {
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_NOT_FOUND) {
      reason = SystemErrorText(error);
      return false;
    }
    return true;
  }
  if (GetFileType(existing) != FILE_TYPE_DISK) kind = OutputKind::kDirect;
  CloseHandle(existing);
  return true;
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

bool CheckOutputPath(const std::string& path, OutputKind& kind, std::string& reason) {
  bool exists = false;
  return ClassifyTarget(path, kind, exists, reason);
}

bool PendingOutput::Prepare(const std::string& path, std::string_view bytes, std::string& reason) {
  Finish();
  if (!ClassifyTarget(path, kind_, target_existed_, reason)) return false;
  path_ = path;
  bytes_ = bytes;
  if (kind_ == OutputKind::kDirect) return true;
  std::wstring temp_path;
  const HANDLE file = CreateTemporary(Utf8ToWide(path), temp_path);
  if (file == INVALID_HANDLE_VALUE) {
    reason = LastErrorText();
    return false;
  }
  handle_ = reinterpret_cast<intptr_t>(file);
  temp_path_ = WideToUtf8(temp_path);
  if (!WriteAll(file, bytes, reason)) return false;
  if (!FlushFileBuffers(file)) {
    reason = LastErrorText();
    return false;
  }
  CloseHandle(file);
  handle_ = kNoHandle;
  return true;
}

bool PendingOutput::Place(bool undoable, std::string& reason) {
  const std::wstring target = Utf8ToWide(path_);
  if (kind_ == OutputKind::kDirect) {
    const HANDLE file = CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      reason = LastErrorText();
      return false;
    }
    const bool written = WriteAll(file, bytes_, reason);
    CloseHandle(file);
    return written;
  }
  if (undoable && target_existed_) {
    const std::wstring aside = TemporaryName(FolderOf(target), L".old");
    if (MoveFileExW(target.c_str(), aside.c_str(), MOVEFILE_WRITE_THROUGH)) kept_path_ = WideToUtf8(aside);
  }
  if (!MoveFileExW(Utf8ToWide(temp_path_).c_str(), target.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    reason = LastErrorText();
    if (!kept_path_.empty()) MoveFileExW(Utf8ToWide(kept_path_).c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
    kept_path_.clear();
    return false;
  }
  temp_path_.clear();
  placed_ = true;
  return true;
}

void PendingOutput::Undo() {
  if (!placed_) return;
  placed_ = false;
  const std::wstring target = Utf8ToWide(path_);
  if (!kept_path_.empty()) {
    MoveFileExW(Utf8ToWide(kept_path_).c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    kept_path_.clear();
  } else if (!target_existed_) {
    DeleteFileW(target.c_str());
  }
}

void PendingOutput::Finish() {
  if (handle_ != kNoHandle) CloseHandle(reinterpret_cast<HANDLE>(handle_));
  handle_ = kNoHandle;
  if (!temp_path_.empty()) DeleteFileW(Utf8ToWide(temp_path_).c_str());
  temp_path_.clear();
  if (!kept_path_.empty()) DeleteFileW(Utf8ToWide(kept_path_).c_str());
  kept_path_.clear();
  placed_ = false;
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
