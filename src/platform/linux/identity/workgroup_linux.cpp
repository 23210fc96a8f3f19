/*
 * Finds the workgroup in smb.conf text with a single pass over its lines, remembering only whether
 * the current section is the global one. Include lines are not followed, and the caller supplies
 * the text.
 */
#include "platform/linux/identity/workgroup_linux.h"

#include <cctype>

#include "platform/linux/support/text_file_linux.h"

namespace korvane {
namespace {

// Samba compares parameter and section names ignoring case and blanks.
std::string FoldName(std::string_view name) {
  std::string folded;
  for (char c : name) {
    if (c != ' ' && c != '\t') folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return folded;
}

}  // namespace

std::string SambaWorkgroup(std::string_view smb_conf) {
  bool in_global = true;  // parameters before the first section are global
  std::string workgroup;
  while (!smb_conf.empty()) {
    const size_t end = smb_conf.find('\n');
    const std::string_view line = TrimBlanks(smb_conf.substr(0, end));
    smb_conf = end == std::string_view::npos ? std::string_view() : smb_conf.substr(end + 1);
    if (line.empty() || line.front() == '#' || line.front() == ';') continue;
    if (line.front() == '[') {
      // For "[Global]" the bracket is at 7, so six characters are taken and folded to "global".
      // Without a closing bracket the count is huge and substr stops at the line's end.
      in_global = FoldName(line.substr(1, line.find(']') - 1)) == "global";
      continue;
    }
    const size_t equals = line.find('=');
    if (!in_global || equals == std::string_view::npos) continue;
    // A later setting replaces an earlier one, even with an empty value.
    if (FoldName(line.substr(0, equals)) == "workgroup") workgroup = TrimBlanks(line.substr(equals + 1));
  }
  return workgroup;
}

std::string NisDomainOrEmpty(std::string_view nis_domain) {
  if (nis_domain == "(none)") return {};
  return std::string(nis_domain);
}

}  // namespace korvane
