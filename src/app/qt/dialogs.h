/*
 * Both classes borrow their parent window and use it just as the parent of the dialogs they open.
 */
#pragma once
// The window's modal dialogs: the "Save info" dialog and the message boxes.

#include <QPointer>
#include <QWidget>

#include "app/message_boxes.h"
#include "app/save_dialog.h"

namespace korvane {

class FileSaveDialog : public SaveDialog {
 public:
  explicit FileSaveDialog(QWidget* owner) : owner_(owner) {}
  std::string FileName() const override { return file_name_; }
  void SetFileName(const std::string& file_name) override { file_name_ = file_name; }
  bool Execute() override;

 private:
  // QPointer turns null when the widget is destroyed, so a later dialog gets no parent instead of
  // a dangling one.
  QPointer<QWidget> owner_;
  std::string file_name_;
};

class WindowMessageBoxes : public MessageBoxes {
 public:
  explicit WindowMessageBoxes(QWidget* owner) : owner_(owner) {}
  void ShowMessage(const std::string& text) override;
  void ShowError(const std::string& text) override;

 private:
  QPointer<QWidget> owner_;
};

}  // namespace korvane
