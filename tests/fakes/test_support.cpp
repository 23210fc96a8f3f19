/*
 * Gives tests temporary folders, whole-file access and settings that last for one scope. The code
 * set and TZ are not kept per object, so nested scopes must end in reverse order for the right
 * values to come back.
 */
#include "fakes/test_support.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "fakes/test_support_native.h"
#include "report/format/regional_settings.h"
#include "text/code_set.h"

namespace korvane::testing {

TempDir::TempDir() : path_(MakeTempFolder()) {}

std::string TempDir::File(const std::string& name) const {
  return path_ + static_cast<char>(std::filesystem::path::preferred_separator) + name;
}

TempDir::~TempDir() {
  // Passing an error code keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
  // One check covers opening too, since writing to a failed stream does nothing.
  if (!out) throw std::runtime_error("cannot write " + path);
}

// "a\r\n\r\nb" gives "a", "" and "b"; a closing CR LF adds no empty line.
std::vector<std::string> SplitCrLf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

ScopedReportEnvironment::ScopedReportEnvironment(const std::string& code_set) : saved_code_set_(CodeSet::Name()) {
  CodeSet::Use(code_set);
}

ScopedReportEnvironment::~ScopedReportEnvironment() { CodeSet::Use(saved_code_set_); }

ScopedUtcZone::ScopedUtcZone() {
  const char* tz = std::getenv("TZ");
  had_ = tz != nullptr;
  // Copied before SetEnv runs, which may invalidate the pointer from getenv.
  if (had_) saved_ = tz;
  SetEnv("TZ", "UTC");
}

ScopedUtcZone::~ScopedUtcZone() {
  if (had_)
    SetEnv("TZ", saved_);
  else
    UnsetEnv("TZ");
}

}  // namespace korvane::testing
