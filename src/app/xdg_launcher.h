#pragma once
// Opens a file with the desktop's default program through xdg-open.

#include "app/launcher.h"
#include "app/program_runner.h"

namespace korvane {

class XdgOpenLauncher : public Launcher {
 public:
  explicit XdgOpenLauncher(ProgramRunner& runner) : runner_(runner) {}
  void OpenFile(const std::string& path) override;

 private:
  ProgramRunner& runner_;
};

}  // namespace korvane
