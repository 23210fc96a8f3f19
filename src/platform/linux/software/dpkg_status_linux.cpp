#include "platform/linux/software/dpkg_status_linux.h"

#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iterator>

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

std::optional<std::vector<DpkgPackage>> ReadDpkgStatusFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::vector<DpkgPackage> packages;
  const auto parse = [&packages](std::string_view text) {
    std::vector<DpkgPackage> more = ParseDpkgStatus(text);
    packages.insert(packages.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
  };
  std::string buffer(64 * 1024, '\0');
  size_t held = 0;  // bytes at the start of the buffer not parsed yet
  for (;;) {
    if (held == buffer.size()) buffer.resize(buffer.size() * 2);  // a stanza longer than the buffer
    const ssize_t got = ::read(fd, buffer.data() + held, buffer.size() - held);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (got == 0) break;
    held += static_cast<size_t>(got);
    // Whole stanzas end with an empty line; the rest waits for more text.
    const size_t cut = std::string_view(buffer.data(), held).rfind("\n\n");
    if (cut == std::string_view::npos) continue;
    parse(std::string_view(buffer.data(), cut + 2));
    held -= cut + 2;
    std::memmove(buffer.data(), buffer.data() + cut + 2, held);
  }
  ::close(fd);
  parse(std::string_view(buffer.data(), held));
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
  std::optional<std::vector<DpkgPackage>> read = ReadDpkgStatusFile(path_);
  // Stamped before the read: a change while reading shows at the next call.
  stamp_ = std::move(now);
  packages_ = std::make_shared<const std::vector<DpkgPackage>>(read ? std::move(*read) : std::vector<DpkgPackage>{});
  return packages_;
}

}  // namespace korvane
