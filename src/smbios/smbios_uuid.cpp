/*
 * Writes the 16 stored UUID bytes as text, either in canonical form, where the table version
 * decides the byte order, or as a plain dump in stored order.
 */
#include "smbios/smbios_uuid.h"

#include <algorithm>
#include <charconv>

namespace korvane {
namespace {

// Whether "major.minor" is 2.6 or later, compared as numbers ("2.10" is later).
bool StoresLittleEndianFields(std::string_view version) {
  unsigned major = 0, minor = 0;
  const char* end = version.data() + version.size();
  auto [after_major, error] = std::from_chars(version.data(), end, major);
  // The end test must come before the dereference. A version without a dot, such as "3", returns
  // false, so the bytes keep their stored order.
  if (error != std::errc() || after_major == end || *after_major != '.') return false;
  // A minor part that does not parse leaves 0.
  std::from_chars(after_major + 1, end, minor);
  return major > 2 || (major == 2 && minor >= 6);
}

void AppendHex(std::string& text, uint8_t byte, const char* digits) {
  text += digits[byte >> 4];
  text += digits[byte & 0x0F];
}

}  // namespace

std::optional<std::string> CanonicalSmbiosUuid(const SmbiosUuidBytes& stored, std::string_view version) {
  const auto all = [&stored](uint8_t value) {
    return std::all_of(stored.begin(), stored.end(), [value](uint8_t b) { return b == value; });
  };
  if (all(0xFF) || all(0x00)) return std::nullopt;
  SmbiosUuidBytes bytes = stored;
  if (StoresLittleEndianFields(version)) {
    // Only the 4-, 2- and 2-byte fields are reversed: 77 EF FD A9 becomes a9fdef77. The last eight
    // bytes stay put.
    std::reverse(bytes.begin(), bytes.begin() + 4);
    std::reverse(bytes.begin() + 4, bytes.begin() + 6);
    std::reverse(bytes.begin() + 6, bytes.begin() + 8);
  }
  std::string text;
  text.reserve(36);
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    AppendHex(text, bytes[i], "0123456789abcdef");
  }
  return text;
}

std::string StoredUuidHex(const SmbiosUuidBytes& stored) {
  std::string text;
  text.reserve(stored.size() * 2);
  for (uint8_t byte : stored) AppendHex(text, byte, "0123456789ABCDEF");
  return text;
}

}  // namespace korvane
