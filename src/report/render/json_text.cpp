#include "report/render/json_text.h"

#include "text/utf8_text.h"

namespace korvane {
namespace {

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

void SetFieldKey(std::string& key, std::string_view label, std::string_view unit_suffix) {
  key.clear();
  bool gap = false;
  for (char c : label) {
    if (c == ':' || c == '=' || c == '%') break;
    const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!alnum) {
      gap = !key.empty();
      continue;
    }
    if (gap) key += '_';
    gap = false;
    key += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  if (!unit_suffix.empty() && !key.ends_with(unit_suffix)) {
    if (!key.empty()) key += '_';
    key += unit_suffix;
  }
}

}  // namespace korvane
