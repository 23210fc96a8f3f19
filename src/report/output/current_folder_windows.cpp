/*
 * Builds full paths in the current folder or in the folder chosen for the default report. For the
 * latter it gathers the facts (current folder, program folder, a trial file, Documents) and leaves
 * the decision to ChooseReportFolder. System calls use wide strings; the results are turned into
 * UTF-8 at the end.
 */
#include <windows.h>
#include <shlobj.h>

#include <stdexcept>
#include <string>

#include "report/output/current_folder.h"
#include "text/system_error_text.h"
#include "text/wide_text.h"

namespace korvane {
namespace {

std::wstring CurrentFolder() {
  const DWORD needed = GetCurrentDirectoryW(0, nullptr);
  std::wstring folder(needed, L'\0');
  const DWORD length = needed == 0 ? 0 : GetCurrentDirectoryW(needed, folder.data());
  // The first call counts the closing zero, the second does not: for C:\Work they give 8 and 7. A
  // length not below the buffer size means that the folder changed to a longer one in between.
  if (length == 0 || length >= needed) {
    throw std::runtime_error("cannot read the current folder: " + SystemErrorText(GetLastError()));
  }
  folder.resize(length);
  return folder;
}

std::wstring WithBackslash(std::wstring folder) {
  if (folder.empty() || folder.back() != L'\\') folder += L'\\';
  return folder;
}

// A new file can be made there: one is made and gone again when closed.
bool CanCreateFileIn(const std::wstring& folder) {
  const std::wstring probe = WithBackslash(folder) + L"korvane-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                             std::to_wstring(GetTickCount64()) + L".tmp";
  // CREATE_NEW fails on an existing name, so the delete-on-close flag can never remove a file that
  // was already there.
  const HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

std::wstring LongForm(const std::wstring& path) {
  const DWORD needed = GetLongPathNameW(path.c_str(), nullptr, 0);
  // The path is compared as given when the system has no long form for it.
  if (needed == 0) return path;
  std::wstring long_path(needed, L'\0');
  const DWORD length = GetLongPathNameW(path.c_str(), long_path.data(), needed);
  if (length == 0 || length >= needed) return path;
  long_path.resize(length);
  return long_path;
}

std::wstring ProgramFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    // A length equal to the buffer size means a cut-off path, so the buffer doubles and the call
    // is repeated.
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  const size_t slash = path.find_last_of(L'\\');
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

bool SameFolder(const std::wstring& a, const std::wstring& b) {
  // An unknown program folder matches nothing, so it never moves the report.
  if (a.empty() || b.empty()) return false;
  // Short names and a missing last backslash would make one folder look like two; the comparison
  // also ignores case.
  const std::wstring x = WithBackslash(LongForm(a));
  const std::wstring y = WithBackslash(LongForm(b));
  return CompareStringOrdinal(x.c_str(), static_cast<int>(x.size()), y.c_str(), static_cast<int>(y.size()), TRUE) ==
         CSTR_EQUAL;
}

std::wstring DocumentsFolder() {
  wchar_t path[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL | CSIDL_FLAG_DONT_VERIFY, nullptr, SHGFP_TYPE_CURRENT, path))) {
    return {};
  }
  return path;
}

}  // namespace

std::string PathInCurrentFolder(const std::string& file_name) {
  return WideToUtf8(WithBackslash(CurrentFolder())) + file_name;
}

std::string PathInReportFolder(const std::string& file_name) {
  const std::wstring current = CurrentFolder();
  ReportFolderFacts facts;
  facts.current = WideToUtf8(current);
  facts.current_is_installation = SameFolder(current, ProgramFolder());
  facts.current_writable = CanCreateFileIn(current);
  facts.documents = WideToUtf8(DocumentsFolder());
  return WideToUtf8(WithBackslash(Utf8ToWide(ChooseReportFolder(facts)))) + file_name;
}

}  // namespace korvane
