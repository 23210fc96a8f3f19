#pragma once
// Computer identity and operating-system values.

#include <string>

namespace korvane {

class IdentitySource {
 public:
  virtual ~IdentitySource() = default;
  // The computer's name, as the report and the default report file use it;
  // "(Unknown)" when it cannot be read.
  virtual std::string ComputerName() const = 0;
  // Whether the operating system is 64-bit, whatever this program's own build.
  virtual bool Is64BitOS() const = 0;
};

}  // namespace korvane
