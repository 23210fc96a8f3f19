#pragma once
// Starts programs with QProcess: an argument list, no shell.

#include <QPointer>
#include <QWidget>

#include "app/program_runner.h"

namespace korvane {

class ProcessRunner : public ProgramRunner {
 public:
  // While Run waits, owner takes no input but keeps painting and its timers
  // keep running, as under a modal dialog.
  explicit ProcessRunner(QWidget* owner) : owner_(owner) {}
  bool StartDetached(const std::string& program, const std::vector<std::string>& args) override;
  int Run(const std::string& program, const std::vector<std::string>& args) override;

 private:
  QPointer<QWidget> owner_;
};

}  // namespace korvane
