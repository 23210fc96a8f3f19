/*
 * Keeps one code set for the whole process, a name and whether it means UTF-8, and converts
 * program text to it by the cheapest path that fits: ASCII is copied, UTF-8 is only repaired, and
 * other code sets go through the system's converter. The state starts as UTF-8 and changes only in
 * Use, without a lock, so it has to be set before other threads encode.
 */
#include "text/code_set.h"

#include <string>

#include "text/code_set_native.h"

namespace korvane {
namespace code_set_native {

bool NameIsUtf8(const std::string& name) {
  std::string upper;
  for (char c : name) {
    // Dashes and underscores are dropped, so "utf-8", "UTF_8" and "utf8" compare equal.
    if (c != '-' && c != '_') upper += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  }
  return upper == "UTF8";
}

size_t Utf8SequenceLength(std::string_view text, size_t pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  size_t len = 0;
  if (lead < 0x80) return 1;
  // C0 and C1 could only begin overlong forms, and F5 and above would pass U+10FFFF, so none of
  // them is a lead byte.
  if (lead >= 0xC2 && lead <= 0xDF)
    len = 2;
  else if (lead >= 0xE0 && lead <= 0xEF)
    len = 3;
  else if (lead >= 0xF0 && lead <= 0xF4)
    len = 4;
  else
    return 0;
  if (pos + len > text.size()) return 0;
  for (size_t i = 1; i < len; ++i) {
    if ((static_cast<unsigned char>(text[pos + i]) & 0xC0) != 0x80) return 0;
  }
  return len;
}

std::string SanitizeUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    const size_t len = Utf8SequenceLength(text, pos);
    if (len == 0) {
      out += '?';
      // Only one byte is skipped, so a good character after a broken lead survives: C3 41 gives
      // "?A".
      ++pos;
    } else {
      out.append(text.substr(pos, len));
      pos += len;
    }
  }
  return out;
}

}  // namespace code_set_native

namespace {

std::string g_name = "UTF-8";
bool g_is_utf8 = true;

bool IsAscii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

}  // namespace

void CodeSet::InitFromLocale() { Use(code_set_native::LocaleCodeSetName()); }

void CodeSet::Use(const std::string& name) {
  g_name = name;
  g_is_utf8 = code_set_native::NameIsUtf8(name);
}

const std::string& CodeSet::Name() { return g_name; }

std::string CodeSet::Encode(std::string_view utf8) {
  if (IsAscii(utf8)) return std::string(utf8);
  if (g_is_utf8) return code_set_native::SanitizeUtf8(utf8);
  return code_set_native::FromUtf8(utf8, g_name);
}

std::string CodeSet::DecodeLocaleText(std::string_view native) {
  if (IsAscii(native)) return std::string(native);
  return code_set_native::LocaleTextToUtf8(native);
}

}  // namespace korvane
