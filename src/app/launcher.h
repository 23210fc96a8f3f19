#pragma once
// Opens a file with the user's default program for it.

#include <string>

namespace korvane {

class Launcher {
 public:
  virtual ~Launcher() = default;
  // Returns at once without waiting for the program; a failure to start is
  // not reported.
  virtual void OpenFile(const std::string& path) = 0;
};

}  // namespace korvane
