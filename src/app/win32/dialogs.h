#pragma once
// The save dialog and the message boxes of the window, owned by it.

#include <windows.h>

#include <string>

#include "app/message_boxes.h"
#include "app/save_dialog.h"

namespace korvane::win32 {

// GetSaveFileNameW titled "Save info", default extension "txt", overwrite
// prompt, no read-only box, resizable; no filter and no start folder.
class FileSaveDialog : public SaveDialog {
 public:
  explicit FileSaveDialog(HWND owner) : owner_(owner) {}
  std::string FileName() const override { return file_name_; }
  void SetFileName(const std::string& file_name) override { file_name_ = file_name; }
  // False when the user cancels; a failure of the dialog itself throws.
  bool Execute() override;

 private:
  HWND owner_;
  std::string file_name_;
};

// MessageBoxW captioned "Korvane 1.0".
class WindowMessageBoxes : public MessageBoxes {
 public:
  explicit WindowMessageBoxes(HWND owner) : owner_(owner) {}
  void ShowMessage(const std::string& text) override;
  void ShowError(const std::string& text) override;

 private:
  HWND owner_;
};

}  // namespace korvane::win32
