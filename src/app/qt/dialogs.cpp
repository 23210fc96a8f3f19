/*
 * Shows Qt's modal save dialog and message boxes behind the two abstract interfaces of the
 * application; the save dialog carries its path from one run to the next in file_name_.
 */
#include "app/qt/dialogs.h"

#include <QFile>
#include <QFileDialog>
#include <QMessageBox>

#include "app/main_form_controller.h"

namespace korvane {
namespace {

// Texts may break lines with LF CR; a Qt label breaks at LF alone.
QString DisplayText(const std::string& text) {
  QString shown = QString::fromStdString(text);
  shown.remove(QLatin1Char('\r'));
  return shown;
}

void ShowBox(QWidget* owner, QMessageBox::Icon icon, const std::string& text) {
  QMessageBox box(icon, QString::fromLatin1(kAppTitle), DisplayText(text), QMessageBox::Ok, owner);
  // Qt would otherwise guess the format and render a text that looks like HTML as markup.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace

bool FileSaveDialog::Execute() {
  QFileDialog dialog(owner_, QStringLiteral("Save info"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QStringLiteral("txt"));  // overwrite prompt is on by default
  // Paths use the file system's byte encoding in both directions, whereas message texts are read
  // as UTF-8.
  dialog.selectFile(QFile::decodeName(QByteArray::fromStdString(file_name_)));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  // Reached on confirmation alone, so a cancelled dialog leaves the earlier path as it was.
  file_name_ = QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString();
  return true;
}

void WindowMessageBoxes::ShowMessage(const std::string& text) { ShowBox(owner_, QMessageBox::NoIcon, text); }

void WindowMessageBoxes::ShowError(const std::string& text) { ShowBox(owner_, QMessageBox::Critical, text); }

}  // namespace korvane
