/*
 * Builds the system's identity in two steps: one function fetches the os-release text below a
 * root, the other parses such text and joins it with kernel facts already read. The second touches
 * no file, so it works on any text.
 */
#include "platform/linux/identity/os_release_linux.h"

#include <map>
#include <optional>

#include "platform/linux/support/text_file_linux.h"

namespace korvane {
namespace {

std::string ValueOf(const std::map<std::string, std::string>& values, const std::string& key) {
  // A key that is absent and one set to nothing both come out as an empty string.
  const auto it = values.find(key);
  return it == values.end() ? std::string() : it->second;
}

}  // namespace

std::string ReadOsRelease(const std::string& root) {
  std::optional<std::string> text = ReadWholeFile(root + "/etc/os-release");
  if (!text) text = ReadWholeFile(root + "/usr/lib/os-release");
  return text.value_or(std::string());
}

OsIdentity OsIdentityOf(std::string_view os_release, const KernelInfo& kernel) {
  const auto values = ParseKeyValueText(os_release);
  OsIdentity os;
  os.id = ValueOf(values, "ID");
  os.version_id = ValueOf(values, "VERSION_ID");
  os.pretty_name = ValueOf(values, "PRETTY_NAME");
  os.kernel_release = kernel.release;
  os.kernel_version = kernel.version;
  os.machine = kernel.machine;
  return os;
}

}  // namespace korvane
