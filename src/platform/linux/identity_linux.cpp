#include "platform/linux/identity_linux.h"

#include <unistd.h>

namespace korvane {

std::string LinuxIdentitySource::ComputerName() const {
  char name[256] = {};
  if (gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return "(Unknown)";
  std::string host(name);
  return host.substr(0, host.find('.'));
}

}  // namespace korvane
