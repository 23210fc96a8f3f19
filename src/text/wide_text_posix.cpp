// UTF-8 to and from wchar_t, which holds one Unicode code point here
// (UTF-32).

#include "text/code_set_native.h"
#include "text/wide_text.h"

namespace korvane {
namespace {

constexpr wchar_t kReplacement = 0xFFFD;

// Surrogates are only halves of UTF-16 pairs and name no character, so they are rejected like
// values past 10FFFF.
bool IsCodePoint(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

}  // namespace

std::wstring Utf8ToWide(std::string_view utf8) {
  std::wstring wide;
  wide.reserve(utf8.size());
  for (size_t pos = 0; pos < utf8.size();) {
    // A malformed byte costs one replacement character and the scan goes on at the next byte, so
    // the rest of the text is still read.
    const size_t len = code_set_native::Utf8SequenceLength(utf8, pos);
    if (len == 0) {
      wide += kReplacement;
      ++pos;
      continue;
    }
    // Indexed by sequence length: the bits of the lead byte that carry data. E2 82 AC starts with
    // 2, becomes 82 after the second byte and 20AC after the third.
    static constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t c = static_cast<unsigned char>(utf8[pos]) & kLeadBits[len];
    for (size_t i = 1; i < len; ++i) c = (c << 6) | (static_cast<unsigned char>(utf8[pos + i]) & 0x3F);
    // A sequence can have the right shape and still give a surrogate: ED A0 80 yields D800 and
    // becomes one replacement character.
    wide += IsCodePoint(c) ? static_cast<wchar_t>(c) : kReplacement;
    pos += len;
  }
  return wide;
}

std::string WideToUtf8(std::wstring_view wide) {
  std::string utf8;
  utf8.reserve(wide.size());
  for (wchar_t w : wide) {
    char32_t c = static_cast<char32_t>(w);
    if (!IsCodePoint(c)) c = kReplacement;
    if (c < 0x80) {
      utf8 += static_cast<char>(c);
    } else if (c < 0x800) {
      utf8 += static_cast<char>(0xC0 | (c >> 6));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      utf8 += static_cast<char>(0xE0 | (c >> 12));
      utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      // Past FFFF the value is spread over four bytes: 1F600 becomes F0 9F 98 80.
      utf8 += static_cast<char>(0xF0 | (c >> 18));
      utf8 += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return utf8;
}

}  // namespace korvane
