// The report's code set on POSIX systems: the locale's CODESET, converted with iconv.

#include <iconv.h>
#include <langinfo.h>

#include <cerrno>
#include <string>

#include "text/code_set_native.h"

namespace korvane::code_set_native {
namespace {

// Converts with iconv, replacing what cannot be converted by "?" (one per
// source character).
std::string Convert(std::string_view text, const char* to, const char* from, bool from_utf8) {
  iconv_t cd = iconv_open(to, from);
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
    if (errno == E2BIG) continue;
    // EILSEQ or EINVAL: skip one source character.
    out += '?';
    size_t skip = 1;
    if (from_utf8) {
      const size_t pos = static_cast<size_t>(in - input.data());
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

std::string LocaleCodeSetName() {
  const char* name = nl_langinfo(CODESET);
  return name != nullptr && *name != '\0' ? name : "ANSI_X3.4-1968";
}

std::string FromUtf8(std::string_view utf8, const std::string& code_set) {
  return Convert(utf8, code_set.c_str(), "UTF-8", true);
}

std::string LocaleTextToUtf8(std::string_view native) {
  const char* name = nl_langinfo(CODESET);
  if (name == nullptr || NameIsUtf8(name)) return SanitizeUtf8(native);
  return Convert(native, "UTF-8", name, false);
}

}  // namespace korvane::code_set_native
