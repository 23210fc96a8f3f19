#include <windows.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "fakes/test_support.h"
#include "fakes/test_support_native.h"

namespace korvane::testing {

std::string MakeTempFolder() {
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  // A name from the process id, the clock and a counter; CreateDirectory
  // fails on a name that exists, so the folder is never shared.
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = "korvane-test-" + std::to_string(GetCurrentProcessId()) + "-" +
                             std::to_string(GetTickCount64()) + "-" + std::to_string(++counter);
    const std::filesystem::path folder = base / name;
    if (CreateDirectoryW(folder.wstring().c_str(), nullptr)) return folder.string();
  }
  throw std::runtime_error("cannot create a temporary folder");
}

void SetEnv(const std::string& name, const std::string& value) {
  _putenv_s(name.c_str(), value.c_str());
  _tzset();
}

void UnsetEnv(const std::string& name) {
  _putenv_s(name.c_str(), "");
  _tzset();
}

}  // namespace korvane::testing
