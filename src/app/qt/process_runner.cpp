/*
 * Starts programs through QProcess, either leaving them to themselves or waiting in a local event
 * loop for their end.
 */
#include "app/qt/process_runner.h"

#include <QEventLoop>
#include <QProcess>
#include <QStringList>

namespace korvane {
namespace {

// Arguments are paths and texts in the locale's code set.
QStringList ToArgumentList(const std::vector<std::string>& args) {
  QStringList list;
  for (const std::string& arg : args) list << QString::fromLocal8Bit(arg);
  return list;
}

}  // namespace

bool ProcessRunner::StartDetached(const std::string& program, const std::vector<std::string>& args) {
  return QProcess::startDetached(QString::fromLocal8Bit(program), ToArgumentList(args));
}

int ProcessRunner::Run(const std::string& program, const std::vector<std::string>& args) {
  QProcess process;
  process.setProgram(QString::fromLocal8Bit(program));
  process.setArguments(ToArgumentList(args));
  process.setProcessChannelMode(QProcess::ForwardedChannels);
  process.setInputChannelMode(QProcess::ForwardedInputChannel);
  QEventLoop loop;
  QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
  process.start();
  // The -1 removes the time limit, so false means a failed start and not a slow one.
  if (!process.waitForStarted(-1)) throw ProgramStartError(program + ": " + process.errorString().toStdString());
  // A short program may have ended already. Its finished signal is then past, and a loop entered
  // now would not be told to quit.
  if (process.state() != QProcess::NotRunning) {
    if (owner_) owner_->setEnabled(false);
    loop.exec();
    // Tested again because the window can be destroyed while the loop runs.
    if (owner_) owner_->setEnabled(true);
  }
  // A non-zero exit code is returned as a result; an abnormal end alone throws.
  if (process.exitStatus() != QProcess::NormalExit) throw ProgramStartError(program + " stopped unexpectedly");
  return process.exitCode();
}

}  // namespace korvane
