// Renders the main window into a PNG file: korvane_window_shot OUT.png; also
// prints how long the window took to appear.
// The options come from the user's settings as in the program; use a
// temporary XDG_CONFIG_HOME to show the first-start state.

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QTimer>
#include <cstdio>

#include "app/qt/form1.h"
#include "platform/platform.h"
#include "report/report_environment.h"

int main(int argc, char** argv) {
  QElapsedTimer clock;
  clock.start();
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
  QTimer::singleShot(0, [&] { std::fprintf(stderr, "window shown after %lld ms\n", clock.elapsed()); });
  int status = 1;
  QTimer::singleShot(500, [&] {
    status = form.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
    QApplication::quit();
  });
  QApplication::exec();
  return status;
}
