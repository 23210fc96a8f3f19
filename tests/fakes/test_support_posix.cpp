/*
 * Makes temporary folders and changes environment variables through the POSIX calls.
 */
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <stdexcept>

#include "fakes/test_support.h"
#include "fakes/test_support_native.h"

namespace korvane::testing {

std::string MakeTempFolder() {
  // mkdtemp overwrites the six X characters in place, so the pattern must be a writable string.
  std::string pattern = (std::filesystem::temp_directory_path() / "korvane-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

void SetEnv(const std::string& name, const std::string& value) {
  setenv(name.c_str(), value.c_str(), 1);
  // Makes the C library reread TZ.
  tzset();
}

void UnsetEnv(const std::string& name) {
  unsetenv(name.c_str());
  tzset();
}

}  // namespace korvane::testing
