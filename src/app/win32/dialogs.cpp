#include "app/win32/dialogs.h"

#include <commdlg.h>

#include <stdexcept>
#include <vector>

#include "app/main_form_controller.h"
#include "text/wide_text.h"

namespace korvane::win32 {
namespace {

// Room for the longest path the shell can give back.
constexpr size_t kFileNameChars = 32768;

void ShowBox(HWND owner, const std::string& text, UINT type) {
  MessageBoxW(owner, Utf8ToWide(text).c_str(), Utf8ToWide(kAppTitle).c_str(), type);
}

}  // namespace

bool FileSaveDialog::Execute() {
  std::vector<wchar_t> buffer(kFileNameChars, L'\0');
  const std::wstring start = Utf8ToWide(file_name_);
  if (start.size() >= buffer.size()) throw std::runtime_error("The file name is too long: " + file_name_);
  std::copy(start.begin(), start.end(), buffer.begin());

  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = owner_;
  dialog.lpstrFile = buffer.data();
  dialog.nMaxFile = static_cast<DWORD>(buffer.size());
  dialog.lpstrTitle = L"Save info";
  dialog.lpstrDefExt = L"txt";
  dialog.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_EXPLORER;
  if (GetSaveFileNameW(&dialog)) {
    file_name_ = WideToUtf8(buffer.data());
    return true;
  }
  // A cancel leaves no error code; anything else is a dialog that could not
  // be shown, which must not pass for a cancel.
  if (const DWORD error = CommDlgExtendedError(); error != 0) {
    throw std::runtime_error("The save dialog failed (common dialog error " + std::to_string(error) + ")");
  }
  return false;
}

void WindowMessageBoxes::ShowMessage(const std::string& text) { ShowBox(owner_, text, MB_OK); }

void WindowMessageBoxes::ShowError(const std::string& text) { ShowBox(owner_, text, MB_OK | MB_ICONERROR); }

}  // namespace korvane::win32
