#include "report/environment_mask.h"

#include <algorithm>
#include <cctype>

namespace korvane {
namespace {

constexpr std::string_view kSecretParts[] = {"PASSWORD", "PASSWD", "SECRET", "TOKEN", "CREDENTIAL", "APIKEY"};
constexpr std::string_view kSecretEnding = "KEY";
constexpr std::string_view kMask = "******";

std::string UpperAscii(std::string_view text) {
  std::string upper(text);
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return upper;
}

}  // namespace

bool IsSecretVariableName(std::string_view name) {
  const std::string upper = UpperAscii(name);
  for (std::string_view part : kSecretParts) {
    if (upper.find(part) != std::string::npos) return true;
  }
  return upper.ends_with(kSecretEnding);
}

std::string MaskEnvironmentEntry(std::string_view entry) {
  // A name may itself begin with "=" (as some systems store per-drive
  // folders), so the separator is searched from the second character on.
  const size_t equals = entry.size() > 1 ? entry.find('=', 1) : std::string_view::npos;
  if (equals == std::string_view::npos) return std::string(entry);
  const std::string_view name = entry.substr(0, equals);
  if (!IsSecretVariableName(name)) return std::string(entry);
  return std::string(name) + "=" + std::string(kMask);
}

}  // namespace korvane
