// korvane: the desktop window that writes a report of this computer with one click.

#include <QApplication>
#include <QIcon>

#include "app/main_form_controller.h"
#include "app/qt/form1.h"
#include "platform/platform.h"
#include "report/report_environment.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  korvane::InitReportEnvironment();
  QApplication::setApplicationDisplayName(QString::fromLatin1(korvane::kAppTitle));
  QGuiApplication::setDesktopFileName(QStringLiteral("korvane"));
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("korvane")));

  const auto platform = korvane::MakeNativePlatform();
  korvane::TForm1 Form1(*platform);
  Form1.show();
  return QApplication::exec();
}
