#include "report/render/json_text.h"

#include "text/code_set_native.h"
#include "text/utf8_text.h"

namespace korvane {

std::string JsonText(std::string_view bytes) {
  bool valid = true;
  for (size_t pos = 0; pos < bytes.size();) {
    const size_t len = code_set_native::Utf8SequenceLength(bytes, pos);
    if (len == 0) {
      valid = false;
      break;
    }
    pos += len;
  }
  return valid ? std::string(bytes) : Latin1ToUtf8(bytes);
}

std::string FieldKeyFromLabel(std::string_view label, std::string_view unit_suffix) {
  std::string key;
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
  return key;
}

}  // namespace korvane
