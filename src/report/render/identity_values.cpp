#include "report/render/identity_values.h"

#include <algorithm>
#include <cstdio>

#include "report/render/address_patterns.h"
#include "report/render/placeholder_values.h"
#include "text/ascii_text.h"

namespace korvane {
namespace {

// Names every machine of a kind has, or that installers write where they
// know nothing: replacing them would hide nothing and shred the report.
// Firmware's placeholders are the other such values (placeholder_values.h).
// Lower case.
constexpr std::string_view kCommonplaceNames[] = {
    "localhost",
    "localhost.localdomain",
    "localdomain",
    "(none)",
    "(unknown)",
    "root",
    "admin",
    "administrator",
    "user",
    "guest",
    "nobody",
    "workgroup",
    // host names distributions give every fresh installation
    "debian",
    "ubuntu",
    "fedora",
    "raspberrypi",
    "archlinux",
    "kali",
};

// ASCII only: the bytes of other characters are compared as they are,
// whatever the locale.
bool IsAlnum(char c) { return IsAsciiLetter(c) || IsAsciiDigit(c); }
bool IsHex(char c) { return IsAsciiDigit(c) || (AsciiLower(c) >= 'a' && AsciiLower(c) <= 'f'); }
// Letters, digits and the bytes of non-ASCII characters.
bool IsWordByte(char c) { return IsAlnum(c) || static_cast<unsigned char>(c) >= 0x80; }
bool IsSeparator(char c) { return c == '/' || c == '\\'; }

std::string LowerCase(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), AsciiLower);
  return out;
}

std::string_view Trimmed(std::string_view text) { return TrimmedBlanks(text, " \t\r\n"); }

// Where a folder name ends: a separator, the end, or a character that does
// not belong in a path (a blank, quotes, list and option separators).
bool EndsName(std::string_view text, size_t pos) {
  if (pos >= text.size()) return true;
  const char c = text[pos];
  return IsSeparator(c) || c == ' ' || c == '"' || c == '\'' || c == ':' || c == ';' || c == ',' || c == '=';
}

bool IsCommonplace(std::string_view value) {
  const std::string lower = LowerCase(value);
  if (IsPlaceholderValue(value) ||
      std::find(std::begin(kCommonplaceNames), std::end(kCommonplaceNames), lower) != std::end(kCommonplaceNames)) {
    return true;
  }
  // No letter or digit at all, or one over and over ("00000000",
  // "FF:FF:FF:FF:FF:FF"); a name of one character is a name.
  char seen = 0;
  size_t count = 0;
  for (char c : lower) {
    if (!IsAlnum(c)) continue;
    if (seen != 0 && c != seen) return false;
    seen = c;
    ++count;
  }
  return count != 1;
}

bool AllOf(std::string_view text, bool (*test)(char)) { return std::all_of(text.begin(), text.end(), test); }

std::string WithoutCharacter(std::string_view text, char drop) {
  std::string out;
  for (char c : text) {
    if (c != drop) out += c;
  }
  return out;
}

// 8-4-4-4-12.
std::string DashedUuid(std::string_view hex) {
  return std::string(hex.substr(0, 8)) + "-" + std::string(hex.substr(8, 4)) + "-" + std::string(hex.substr(12, 4)) +
         "-" + std::string(hex.substr(16, 4)) + "-" + std::string(hex.substr(20));
}

// The other byte order: the first three fields little-endian instead of
// big-endian, as SMBIOS 2.6 and later store them.
std::string SwappedUuid(std::string_view hex) {
  std::string out(hex);
  const auto swap_bytes = [&](size_t at, size_t count) {
    for (size_t i = 0; i < count; ++i) out.replace((at + i) * 2, 2, hex.substr((at + count - 1 - i) * 2, 2));
  };
  swap_bytes(0, 4);
  swap_bytes(4, 2);
  swap_bytes(6, 2);
  return out;
}

// Six pairs of hexadecimal digits joined by ":" or "-", or twelve digits.
bool IsMacText(std::string_view text, char& separator) {
  if (text.size() == 17 && (text[2] == ':' || text[2] == '-')) {
    separator = text[2];
    for (size_t i = 0; i < text.size(); ++i) {
      if (i % 3 == 2 ? text[i] != separator : !IsHex(text[i])) return false;
    }
    return true;
  }
  return false;
}

bool IsUuidHex(std::string_view text) { return text.size() == 32 && AllOf(text, IsHex); }

bool IsDashedUuid(std::string_view text) {
  if (text.size() != 36) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? text[i] != '-' : !IsHex(text[i])) return false;
  }
  return true;
}

bool StartsWithIgnoringCase(std::string_view text, size_t at, std::string_view lower) {
  if (text.size() - at < lower.size()) return false;
  for (size_t i = 0; i < lower.size(); ++i) {
    if (AsciiLower(text[at + i]) != lower[i]) return false;
  }
  return true;
}

void InsertLongestFirst(std::vector<std::string>& values, std::string value) {
  if (std::find(values.begin(), values.end(), value) != values.end()) return;
  const auto place =
      std::find_if(values.begin(), values.end(), [&](const std::string& kept) { return kept.size() < value.size(); });
  values.insert(place, std::move(value));
}

}  // namespace

void IdentityValues::SetHome(std::string_view home) {
  home_ = std::string(home);
  while (home_.size() > 1 && IsSeparator(home_.back())) home_.pop_back();
  if (home_.size() <= 1) home_.clear();
}

void IdentityValues::Add(std::string_view raw) {
  const std::string_view value = Trimmed(raw);
  if (value.empty() || value == kRedactedMarker || IsCommonplace(value)) return;
  if (value.find(',') != std::string_view::npos) {
    for (size_t from = 0; from <= value.size();) {
      const size_t comma = std::min(value.find(',', from), value.size());
      Add(value.substr(from, comma - from));
      from = comma + 1;
    }
    return;
  }
  if (IsDashedUuid(value)) {
    Add(WithoutCharacter(value, '-'));
    return;
  }
  if (IsUuidHex(value)) {
    for (const std::string& form : {std::string(value), SwappedUuid(value)}) {
      Keep(form);
      Keep(DashedUuid(form));
    }
    return;
  }
  char separator = 0;
  if (IsMacText(value, separator)) {
    const std::string bare = WithoutCharacter(value, separator);
    std::string colons, dashes;
    for (size_t i = 0; i < bare.size(); i += 2) {
      const std::string pair = bare.substr(i, 2);
      colons += (i > 0 ? ":" : "") + pair;
      dashes += (i > 0 ? "-" : "") + pair;
    }
    for (const std::string& form : {bare, colons, dashes}) Keep(form);
    return;
  }
  Keep(value);
}

void IdentityValues::AddNumber(uint64_t value) {
  if (value == 0) return;
  Keep(std::to_string(value));
  char hex[32];
  std::snprintf(hex, sizeof hex, "%08llX", static_cast<unsigned long long>(value));
  Keep(hex);
  if (value <= 0xFFFFFFFFu) Keep(std::string(hex, 4) + "-" + std::string(hex + 4, 4));
}

void IdentityValues::Keep(std::string_view value) {
  if (value.empty() || IsCommonplace(value)) return;
  std::string lower = LowerCase(value);
  if (lower.size() == 1) {
    if (IsAlnum(lower[0])) InsertLongestFirst(folders_, std::move(lower));
  } else if (std::none_of(lower.begin(), lower.end(), IsAsciiLetter)) {
    // Numbers and addresses: never inside a longer number.
    if (lower.size() >= 4) InsertLongestFirst(alone_, std::move(lower));
  } else if (lower.size() <= 3) {
    InsertLongestFirst(alone_, std::move(lower));
  } else {
    InsertLongestFirst(anywhere_, std::move(lower));
  }
}

std::vector<std::string> IdentityValues::Values() const {
  std::vector<std::string> all = anywhere_;
  all.insert(all.end(), alone_.begin(), alone_.end());
  all.insert(all.end(), folders_.begin(), folders_.end());
  return all;
}

std::string IdentityValues::ReplaceValues(std::string_view text) const {
  std::string out;
  out.reserve(text.size());
  const auto stands_alone = [&](size_t at, size_t size) {
    return (at == 0 || !IsWordByte(text[at - 1])) && (at + size >= text.size() || !IsWordByte(text[at + size]));
  };
  size_t pos = 0;
  while (pos < text.size()) {
    // A marker already in the text stays as it is.
    if (text.compare(pos, kRedactedMarker.size(), kRedactedMarker) == 0) {
      out.append(kRedactedMarker);
      pos += kRedactedMarker.size();
      continue;
    }
    size_t matched = 0;
    for (const std::string& value : anywhere_) {
      if (StartsWithIgnoringCase(text, pos, value)) {
        matched = value.size();
        break;
      }
    }
    for (const std::string& value : alone_) {
      if (matched != 0) break;
      if (StartsWithIgnoringCase(text, pos, value) && stands_alone(pos, value.size())) matched = value.size();
    }
    for (const std::string& value : folders_) {
      if (matched != 0) break;
      if (pos > 0 && IsSeparator(text[pos - 1]) && StartsWithIgnoringCase(text, pos, value) &&
          EndsName(text, pos + 1)) {
        matched = value.size();
      }
    }
    if (matched != 0) {
      out.append(kRedactedMarker);
      pos += matched;
    } else {
      out += text[pos++];
    }
  }
  return out;
}

std::string IdentityValues::Redact(std::string_view text, bool addresses) const {
  std::string out;
  // The home folder, where it is the start of a path: "~".
  size_t from = 0;
  if (!home_.empty()) {
    for (size_t at = text.find(home_); at != std::string_view::npos; at = text.find(home_, at + 1)) {
      if (at < from || (at > 0 && IsSeparator(text[at - 1])) || !EndsName(text, at + home_.size())) continue;
      out.append(text.substr(from, at - from)).append("~");
      from = at + home_.size();
    }
  }
  out.append(text.substr(from));
  if (addresses) {
    const std::vector<TextSpan> spans = FindAddresses(out);
    if (!spans.empty()) {
      std::string replaced;
      size_t done = 0;
      for (const TextSpan& span : spans) {
        replaced.append(out, done, span.begin - done).append(kRedactedMarker);
        done = span.end;
      }
      replaced.append(out, done);
      out = std::move(replaced);
    }
  }
  return ReplaceValues(out);
}

}  // namespace korvane
