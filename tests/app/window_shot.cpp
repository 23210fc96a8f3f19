// Renders the main window into a PNG file: korvane_window_shot OUT.png.
// The options come from the user's settings as in the program; use a
// temporary XDG_CONFIG_HOME to show the first-start state.

#include <QApplication>
#include <QPixmap>
#include <QTimer>
#include <cstdio>

#include "app/qt/form1.h"
#include "platform/platform.h"
#include "report/report_environment.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: korvane_window_shot OUT.png\n");
    return 2;
  }
  korvane::InitReportEnvironment();
  const auto platform = korvane::MakeNativePlatform();
  korvane::TForm1 form(*platform);
  form.show();
  form.activateWindow();
  int status = 1;
  QTimer::singleShot(500, [&] {
    status = form.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
    QApplication::quit();
  });
  QApplication::exec();
  return status;
}
