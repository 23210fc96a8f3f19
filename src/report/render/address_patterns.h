#pragma once
// Network and mail addresses inside free text, found by their form: e-mail
// addresses, MAC addresses (six, eight or twenty pairs of hexadecimal digits
// joined by ":" or "-"), IPv6 addresses (with "::", an embedded IPv4 part,
// letters in any case) and dotted IPv4 addresses. A match stands alone: it
// is not part of a longer word or number ("std::string", "1.2.3.4.5" and
// the time "12:34:56" are none).

#include <cstddef>
#include <string_view>
#include <vector>

namespace korvane {

struct TextSpan {
  size_t begin = 0;
  size_t end = 0;  // one past the last character
  bool operator==(const TextSpan&) const = default;
};

// Every address in the text, in order and without overlaps (where two
// overlap, the one that starts first, then the longer, is kept).
std::vector<TextSpan> FindAddresses(std::string_view text);

}  // namespace korvane
