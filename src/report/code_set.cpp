/*
 * Converts text between UTF-8 and the code set in use. InitFromLocale or Use sets the process-wide
 * name and its UTF-8 flag, which Encode reads for output; until then both say UTF-8.
 * DecodeLocaleText goes the other way and asks the locale itself. Both return ASCII unchanged,
 * repair text that stays UTF-8 and leave the rest to iconv, with "?" for what cannot be carried
 * over.
 */
#include "report/code_set.h"

#include <iconv.h>
#include <langinfo.h>

#include <cerrno>
#include <string>

namespace korvane {
namespace {

std::string g_name = "UTF-8";
// Derived from g_name; Use sets the two together so that they agree.
bool g_is_utf8 = true;

bool IsAscii(std::string_view text) {
  for (unsigned char c : text) {
    if (c >= 0x80) return false;
  }
  return true;
}

// Ignores case, hyphens and underscores, so "utf-8", "UTF_8" and "utf8" all match.
bool NameIsUtf8(const std::string& name) {
  std::string upper;
  for (char c : name) {
    if (c != '-' && c != '_') upper += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  }
  return upper == "UTF8";
}

// Length of the UTF-8 sequence starting at text[pos], or 0 when malformed.
size_t Utf8SequenceLength(std::string_view text, size_t pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  size_t len = 0;
  if (lead < 0x80) return 1;
  // C0 and C1 could only start overlong forms, and leads above F4 lie past U+10FFFF.
  if (lead >= 0xC2 && lead <= 0xDF) len = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) len = 3;
  else if (lead >= 0xF0 && lead <= 0xF4) len = 4;
  else return 0;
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
      ++pos;
    } else {
      out.append(text.substr(pos, len));
      pos += len;
    }
  }
  return out;
}

// Converts with iconv, replacing what cannot be converted by "?" (one per
// source character).
std::string Convert(std::string_view text, const char* to, const char* from, bool from_utf8) {
  iconv_t cd = iconv_open(to, from);
  // When iconv does not know the pair of code sets, the text comes back unconverted.
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(text);
  std::string out;
  out.reserve(text.size() * 2);
  std::string input(text);
  char* in = input.data();
  size_t in_left = input.size();
  char buffer[256];
  while (in_left > 0) {
    char* out_ptr = buffer;
    size_t out_left = sizeof buffer;
    const size_t rc = iconv(cd, &in, &in_left, &out_ptr, &out_left);
    out.append(buffer, static_cast<size_t>(out_ptr - buffer));
    if (rc != static_cast<size_t>(-1)) continue;
    // The buffer was full: its content is already in out, so go on with an empty one.
    if (errno == E2BIG) continue;
    // EILSEQ or EINVAL: skip one source character.
    out += '?';
    size_t skip = 1;
    if (from_utf8) {
      const size_t pos = static_cast<size_t>(in - input.data());
      // iconv stops with in at the character it refused, so a whole UTF-8 sequence is skipped and
      // its later bytes do not add more "?".
      skip = Utf8SequenceLength(input, pos);
      if (skip == 0) skip = 1;
    }
    in += skip;
    in_left -= skip;
  }
  // Flush any shift state.
  char* out_ptr = buffer;
  size_t out_left = sizeof buffer;
  iconv(cd, nullptr, nullptr, &out_ptr, &out_left);
  out.append(buffer, static_cast<size_t>(out_ptr - buffer));
  iconv_close(cd);
  return out;
}

}  // namespace

// nl_langinfo answers for the current locale, so setlocale must have run before this.
void CodeSet::InitFromLocale() {
  const char* name = nl_langinfo(CODESET);
  Use(name != nullptr && *name != '\0' ? name : "ANSI_X3.4-1968");
}

void CodeSet::Use(const std::string& name) {
  g_name = name;
  g_is_utf8 = NameIsUtf8(name);
}

const std::string& CodeSet::Name() { return g_name; }

std::string CodeSet::Encode(std::string_view utf8) {
  if (IsAscii(utf8)) return std::string(utf8);
  if (g_is_utf8) return SanitizeUtf8(utf8);
  return Convert(utf8, g_name.c_str(), "UTF-8", true);
}

std::string CodeSet::DecodeLocaleText(std::string_view native) {
  if (IsAscii(native)) return std::string(native);
  // Input follows the locale even when Use has chosen another code set for output.
  const char* name = nl_langinfo(CODESET);
  if (name == nullptr || NameIsUtf8(name)) return SanitizeUtf8(native);
  return Convert(native, "UTF-8", name, false);
}

}  // namespace korvane
