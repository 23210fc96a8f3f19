#pragma once
// Stand-ins for the window's services, recording what the window asked of them.

#include <QByteArray>
#include <QTest>
#include <string>
#include <vector>

#include "app/message_boxes.h"
#include "app/program_runner.h"
#include "app/save_dialog.h"
#include "fakes/test_support.h"

namespace korvane::testing {

struct RecordingRunner : ProgramRunner {
  struct Call {
    std::string program;
    std::vector<std::string> args;
    bool detached;
  };
  std::vector<Call> calls;
  int exit_status = 0;
  bool cannot_start = false;

  bool StartDetached(const std::string& program, const std::vector<std::string>& args) override {
    calls.push_back({program, args, true});
    return !cannot_start;
  }
  int Run(const std::string& program, const std::vector<std::string>& args) override {
    calls.push_back({program, args, false});
    if (cannot_start) throw ProgramStartError(program + ": not found");
    return exit_status;
  }
};

// Confirms with `chosen` or cancels, without showing anything.
struct ScriptedSaveDialog : SaveDialog {
  std::string file_name;
  std::string chosen;
  bool confirm = true;
  int shown = 0;
  std::string FileName() const override { return file_name; }
  void SetFileName(const std::string& name) override { file_name = name; }
  bool Execute() override {
    ++shown;
    if (confirm) file_name = chosen;
    return confirm;
  }
};

struct RecordingBoxes : MessageBoxes {
  std::vector<std::string> messages;
  std::vector<std::string> errors;
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  void ShowError(const std::string& text) override { errors.push_back(text); }
};

// Runs the test object with QSettings pointed at a fresh temporary folder, so
// that the user's own settings are out of reach.
template <typename Application, typename Test>
int RunWithPrivateSettings(int argc, char** argv) {
  TempDir config;
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config.path()));
  Application app(argc, argv);
  Test test;
  return QTest::qExec(&test, argc, argv);
}

}  // namespace korvane::testing
