#include "platform/linux/dpkg_status_linux.h"

#include <strings.h>

#include "platform/linux/files_linux.h"

namespace korvane {
namespace {

// Field names are matched without regard to letter case, as dpkg does.
bool IsField(std::string_view line, std::string_view name) {
  return line.size() > name.size() && line[name.size()] == ':' &&
         ::strncasecmp(line.data(), name.data(), name.size()) == 0;
}

std::string_view FieldValue(std::string_view line, size_t name_size) {
  std::string_view value = line.substr(name_size + 1);
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r')) {
    value.remove_suffix(1);
  }
  return value;
}

// "Status: want flag state": the package is on the system when the state,
// the last word, is "installed".
bool StatusIsInstalled(std::string_view status) {
  const size_t blank = status.find_last_of(' ');
  return (blank == std::string_view::npos ? status : status.substr(blank + 1)) == "installed";
}

}  // namespace

std::vector<DpkgPackage> ParseDpkgStatus(std::string_view text) {
  std::vector<DpkgPackage> packages;
  DpkgPackage current;
  bool installed = false;
  const auto finish_stanza = [&] {
    if (installed && !current.name.empty()) packages.push_back(std::move(current));
    current = DpkgPackage{};
    installed = false;
  };
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    if (line.empty() || line == "\r") {
      finish_stanza();
      continue;
    }
    if (line[0] == ' ' || line[0] == '\t') continue;  // continuation of a long field
    switch (line[0] | 0x20) {                         // only four fields matter; test the first letter before the name
      case 'p':
        if (IsField(line, "Package")) current.name = FieldValue(line, 7);
        break;
      case 'v':
        if (IsField(line, "Version")) current.version = FieldValue(line, 7);
        break;
      case 'a':
        if (IsField(line, "Architecture")) current.architecture = FieldValue(line, 12);
        break;
      case 's':
        if (IsField(line, "Status")) installed = StatusIsInstalled(FieldValue(line, 6));
        break;
      default:
        break;
    }
  }
  finish_stanza();
  return packages;
}

std::string DpkgNativeArchitecture(const std::vector<DpkgPackage>& packages) {
  for (const DpkgPackage& package : packages) {
    if (package.name == "dpkg") return package.architecture;
  }
  return "";
}

std::shared_ptr<const std::vector<DpkgPackage>> DpkgStatusReader::Packages() {
  const std::lock_guard<std::mutex> lock(mutex_);
  FileStamp now = StampOf(path_);
  if (packages_ && now == stamp_) return packages_;
  const std::optional<std::string> status = ReadWholeFile(path_);
  // Stamped before the read: a change while reading shows at the next call.
  stamp_ = std::move(now);
  packages_ =
      std::make_shared<const std::vector<DpkgPackage>>(status ? ParseDpkgStatus(*status) : std::vector<DpkgPackage>{});
  return packages_;
}

}  // namespace korvane
