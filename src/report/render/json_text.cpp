#include "report/render/json_text.h"

#include <array>

#include "text/utf8_text.h"

namespace korvane {
namespace {

// The letter of the control characters JSON gives a short escape ("\n").
constexpr std::array<char, 0x20> kShortEscapes = [] {
  std::array<char, 0x20> letters{};
  letters['\b'] = 'b';
  letters['\t'] = 't';
  letters['\n'] = 'n';
  letters['\f'] = 'f';
  letters['\r'] = 'r';
  return letters;
}();

// Well-formed UTF-8 as RFC 3629 defines it: no overlong forms, no
// surrogates, nothing above U+10FFFF (the JSON library refuses those).
bool IsValidUtf8(std::string_view bytes) {
  for (size_t pos = 0; pos < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[pos]);
    if (lead < 0x80) {
      ++pos;
      continue;
    }
    size_t len = 0;
    unsigned char low = 0x80;  // the range of the second byte
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      len = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      len = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      len = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (pos + len > bytes.size()) return false;
    const auto second = static_cast<unsigned char>(bytes[pos + 1]);
    if (second < low || second > high) return false;
    for (size_t i = 2; i < len; ++i) {
      if ((static_cast<unsigned char>(bytes[pos + i]) & 0xC0) != 0x80) return false;
    }
    pos += len;
  }
  return true;
}

}  // namespace

void SetJsonText(std::string& target, std::string_view bytes) {
  if (IsValidUtf8(bytes)) {
    target.assign(bytes);
  } else {
    target = Latin1ToUtf8(bytes);
  }
}

void AppendJsonString(std::string& out, std::string_view utf8) {
  static constexpr char kHexDigits[] = "0123456789abcdef";
  out += '"';
  size_t plain = 0;  // the first byte not copied yet
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    out.append(utf8, plain, i - plain);
    plain = i + 1;
    out += '\\';
    if (c >= 0x20) {
      out += static_cast<char>(c);
    } else if (kShortEscapes[c] != 0) {
      out += kShortEscapes[c];
    } else {
      out += "u00";
      out += kHexDigits[c >> 4];
      out += kHexDigits[c & 0x0F];
    }
  }
  out.append(utf8, plain);
  out += '"';
}

}  // namespace korvane
