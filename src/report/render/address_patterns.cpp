#include "report/render/address_patterns.h"

#include <algorithm>
#include <string>

namespace korvane {
namespace {

// Last labels that make "name@instance.service" a unit or desktop file of
// a template, not a mail address.
constexpr std::string_view kFileSuffixesNotDomains[] = {
    "service", "socket", "timer", "target", "path", "mount", "automount", "swap", "slice", "scope", "device", "desktop",
};

// MAC addresses: EUI-48, EUI-64 and InfiniBand's twenty bytes.
constexpr size_t kMacPairCounts[] = {6, 8, 20};

// ASCII only, whatever the locale.
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAlnum(char c) { return IsLetter(c) || IsDigit(c); }
bool IsHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
// Letters, digits and the bytes of non-ASCII characters: what a word is made of.
bool IsWordByte(char c) { return IsAlnum(c) || c == '_' || static_cast<unsigned char>(c) >= 0x80; }

bool IsLocalPartCharacter(char c) { return IsAlnum(c) || c == '.' || c == '_' || c == '%' || c == '+' || c == '-'; }
bool IsDomainCharacter(char c) { return IsAlnum(c) || c == '.' || c == '-'; }

// A dotted IPv4 address that fills the whole text.
bool IsIpv4(std::string_view text) {
  int octets = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = pos;
    while (end < text.size() && IsDigit(text[end]) && end - pos < 4) ++end;
    if (end == pos || end - pos > 3) return false;
    if (std::stoi(std::string(text.substr(pos, end - pos))) > 255) return false;
    ++octets;
    if (end == text.size()) return octets == 4;
    if (text[end] != '.' || octets == 4) return false;
    pos = end + 1;
  }
  return false;
}

bool IsHexGroup(std::string_view group) {
  return !group.empty() && group.size() <= 4 && std::all_of(group.begin(), group.end(), IsHex);
}

// The groups of one side of "::"; false when one is not a group. The last
// group may be an IPv4 address, which counts as two.
bool CountIpv6Groups(std::string_view side, bool ipv4_allowed, size_t& count) {
  count = 0;
  if (side.empty()) return true;
  size_t pos = 0;
  for (;;) {
    const size_t colon = side.find(':', pos);
    const std::string_view group = side.substr(pos, colon == std::string_view::npos ? side.npos : colon - pos);
    if (colon == std::string_view::npos && ipv4_allowed && group.find('.') != std::string_view::npos) {
      if (!IsIpv4(group)) return false;
      count += 2;
      return true;
    }
    if (!IsHexGroup(group)) return false;
    ++count;
    if (colon == std::string_view::npos) return true;
    pos = colon + 1;
  }
}

bool IsIpv6(std::string_view text) {
  const size_t gap = text.find("::");
  if (gap == std::string_view::npos) {
    size_t count = 0;
    return CountIpv6Groups(text, true, count) && count == 8;
  }
  if (text.find("::", gap + 1) != std::string_view::npos) return false;
  size_t before = 0, after = 0;
  if (!CountIpv6Groups(text.substr(0, gap), false, before) || !CountIpv6Groups(text.substr(gap + 2), true, after)) {
    return false;
  }
  return before + after >= 1 && before + after <= 7;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// A mail domain: labels joined by dots, the last of letters only (and not
// a file suffix), or an IPv4 address.
bool IsMailDomain(std::string_view domain) {
  if (IsIpv4(domain)) return true;
  const size_t dot = domain.rfind('.');
  if (dot == std::string_view::npos || dot == 0 || domain.find("..") != std::string_view::npos) return false;
  const std::string_view last = domain.substr(dot + 1);
  if (last.size() < 2 || !std::all_of(last.begin(), last.end(), IsLetter)) {
    return false;
  }
  return std::none_of(std::begin(kFileSuffixesNotDomains), std::end(kFileSuffixesNotDomains),
                      [&](std::string_view suffix) { return EqualsIgnoringCase(last, suffix); });
}

void FindMailAddresses(std::string_view text, std::vector<TextSpan>& found) {
  for (size_t at = text.find('@'); at != std::string_view::npos; at = text.find('@', at + 1)) {
    size_t begin = at;
    while (begin > 0 && IsLocalPartCharacter(text[begin - 1])) --begin;
    while (begin < at && text[begin] == '.') ++begin;
    size_t end = at + 1;
    while (end < text.size() && IsDomainCharacter(text[end])) ++end;
    while (end > at + 1 && (text[end - 1] == '.' || text[end - 1] == '-')) --end;
    if (begin == at || !IsMailDomain(text.substr(at + 1, end - at - 1))) continue;
    found.push_back({begin, end});
  }
}

// Pairs of hexadecimal digits joined by one separator throughout.
void FindMacAddresses(std::string_view text, std::vector<TextSpan>& found) {
  for (size_t pos = 0; pos + 17 <= text.size(); ++pos) {
    if (pos > 0 && (IsWordByte(text[pos - 1]) || text[pos - 1] == ':' || text[pos - 1] == '-')) continue;
    const char separator = text[pos + 2];
    if (separator != ':' && separator != '-') continue;
    size_t pairs = 0;
    size_t end = pos;
    while (end + 2 <= text.size() && IsHex(text[end]) && IsHex(text[end + 1])) {
      ++pairs;
      end += 2;
      if (end + 2 < text.size() && text[end] == separator && IsHex(text[end + 1]) && IsHex(text[end + 2])) {
        ++end;
        continue;
      }
      break;
    }
    if (end < text.size() && (IsWordByte(text[end]) || text[end] == separator)) continue;
    if (std::find(std::begin(kMacPairCounts), std::end(kMacPairCounts), pairs) == std::end(kMacPairCounts)) continue;
    found.push_back({pos, end});
    pos = end;
  }
}

// Runs of hexadecimal digits, colons and dots that stand alone and hold an
// IPv6 address.
void FindIpv6Addresses(std::string_view text, std::vector<TextSpan>& found) {
  const auto in_run = [](char c) { return IsHex(c) || c == ':' || c == '.'; };
  for (size_t pos = 0; pos < text.size();) {
    if (!in_run(text[pos])) {
      ++pos;
      continue;
    }
    size_t end = pos;
    while (end < text.size() && in_run(text[end])) ++end;
    const bool alone = (pos == 0 || !IsWordByte(text[pos - 1])) && (end == text.size() || !IsWordByte(text[end]));
    size_t begin = pos, last = end;
    // A colon or dot that ends a sentence or a label is not part of it.
    while (last > begin &&
           (text[last - 1] == '.' || (text[last - 1] == ':' && !text.substr(begin, last - begin).ends_with("::")))) {
      --last;
    }
    if (text[begin] == ':' && !text.substr(begin).starts_with("::")) ++begin;
    if (alone && last > begin &&
        std::count(text.begin() + static_cast<std::ptrdiff_t>(begin), text.begin() + static_cast<std::ptrdiff_t>(last),
                   ':') >= 2 &&
        IsIpv6(text.substr(begin, last - begin))) {
      found.push_back({begin, last});
    }
    pos = end;
  }
}

void FindIpv4Addresses(std::string_view text, std::vector<TextSpan>& found) {
  for (size_t pos = 0; pos < text.size(); ++pos) {
    if (!IsDigit(text[pos]) || (pos > 0 && (IsWordByte(text[pos - 1]) || text[pos - 1] == '.'))) continue;
    size_t end = pos;
    while (end < text.size() && (IsDigit(text[end]) || text[end] == '.')) ++end;
    // "1.2.3.4." ends a sentence; "1.2.3.4.5" is no address.
    const size_t last = end > pos && text[end - 1] == '.' ? end - 1 : end;
    if ((end < text.size() && IsWordByte(text[end])) || !IsIpv4(text.substr(pos, last - pos))) {
      pos = end;
      continue;
    }
    found.push_back({pos, last});
    pos = end;
  }
}

}  // namespace

std::vector<TextSpan> FindAddresses(std::string_view text) {
  std::vector<TextSpan> all;
  if (text.find_first_of("@:-.") == std::string_view::npos) return all;
  FindMailAddresses(text, all);
  FindMacAddresses(text, all);
  FindIpv6Addresses(text, all);
  FindIpv4Addresses(text, all);
  std::sort(all.begin(), all.end(), [](const TextSpan& a, const TextSpan& b) {
    return a.begin != b.begin ? a.begin < b.begin : a.end > b.end;
  });
  std::vector<TextSpan> kept;
  for (const TextSpan& span : all) {
    if (kept.empty() || span.begin >= kept.back().end) kept.push_back(span);
  }
  return kept;
}

}  // namespace korvane
