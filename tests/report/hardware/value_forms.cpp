/*
 * Decides whether two texts name the same value by bringing both into one form first: a signed
 * number, a count of bytes, a 64-bit hexadecimal value or a rearranged string. The comparisons
 * share one signature so that they fit SameValue, though only SameUuid looks into the table facts.
 * The parsers report failure as nullopt, and the numeric comparisons also require our side to have
 * parsed, because two empty optionals compare equal and two unreadable texts would pass as a
 * match. No state is kept between calls.
 */
#include "report/hardware/value_forms.h"

#include <cctype>
#include <string>

namespace korvane::testing {
namespace {

std::string_view TrimmedStart(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text;
}

// The whole text must be hexadecimal after an optional "0x"; one other character makes it nullopt.
// The limit of 16 digits is what fits 64 bits, so the sum below cannot overflow.
std::optional<uint64_t> HexNumber(std::string_view text) {
  if (text.starts_with("0x")) text.remove_prefix(2);
  if (text.empty() || text.size() > 16) return std::nullopt;
  uint64_t value = 0;
  for (const char c : text) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10;
    value = value * 16 + static_cast<uint64_t>(digit);
  }
  return value;
}

// Our side prints the raw number where dmidecode says "Unknown", so that word matches only the one
// number the caller passes, such as 65535 for a width.
bool SameNumberOr(std::string_view ours, std::string_view theirs, int64_t unknown) {
  const std::optional<int64_t> our_number = LeadingNumber(ours);
  if (!our_number) return false;
  if (theirs == "Unknown") return *our_number == unknown;
  return our_number == LeadingNumber(theirs);
}

}  // namespace

// Skips blanks, takes an optional minus sign and stops at the first character that is no digit, so
// "1600 MT/s" gives 1600. A blank between the sign and the digits gives nullopt.
std::optional<int64_t> LeadingNumber(std::string_view text) {
  text = TrimmedStart(text);
  const bool negative = text.starts_with('-');
  if (negative) text.remove_prefix(1);
  if (text.empty() || !std::isdigit(static_cast<unsigned char>(text.front()))) return std::nullopt;
  int64_t value = 0;
  while (!text.empty() && std::isdigit(static_cast<unsigned char>(text.front()))) {
    value = value * 10 + (text.front() - '0');
    text.remove_prefix(1);
  }
  return negative ? -value : value;
}

std::optional<uint64_t> SizeInBytes(std::string_view text) {
  if (text == "No Module Installed" || text == "Not Installed") return 0;
  const std::optional<int64_t> number = LeadingNumber(text);
  // A negative number has to go here, as the conversion to uint64_t below would turn it into a
  // huge size.
  if (!number || *number < 0) return std::nullopt;
  const std::string_view unit = TrimmedStart(text.substr(text.find_first_not_of("0123456789 ")));
  const struct {
    std::string_view name;
    uint64_t bytes;
  } kUnits[] = {{"bytes", 1},           {"k", 1024},        {"Kb", 1024},       {"kB", 1024},
                {"Mbytes", 1ULL << 20}, {"MB", 1ULL << 20}, {"GB", 1ULL << 30}, {"TB", 1ULL << 40}};
  // The rest of the text must equal a unit exactly, case included. "3072 Kb" gives 3072 * 1024 =
  // 3145728, the same as "3 MB" with 3 * 1048576.
  for (const auto& u : kUnits) {
    if (unit == u.name) return static_cast<uint64_t>(*number) * u.bytes;
  }
  return std::nullopt;
}

bool SameText(std::string_view ours, std::string_view theirs, const TableFacts&) {
  return ours == theirs || (ours.empty() && (theirs == "Not Specified" || theirs == "<BAD INDEX>"));
}

bool SameNumber(std::string_view ours, std::string_view theirs, const TableFacts&) {
  const std::optional<int64_t> our_number = LeadingNumber(ours);
  return our_number && our_number == LeadingNumber(theirs);
}

bool SameNumberZeroUnknown(std::string_view ours, std::string_view theirs, const TableFacts&) {
  return SameNumberOr(ours, theirs, 0);
}

bool SameNumberFfffUnknown(std::string_view ours, std::string_view theirs, const TableFacts&) {
  return SameNumberOr(ours, theirs, 0xFFFF);
}

bool SameNumberFfUnknown(std::string_view ours, std::string_view theirs, const TableFacts&) {
  return SameNumberOr(ours, theirs, 0xFF);
}

bool SameSize(std::string_view ours, std::string_view theirs, const TableFacts&) {
  const std::optional<uint64_t> our_size = SizeInBytes(ours);
  return our_size && our_size == SizeInBytes(theirs);
}

bool SameHex(std::string_view ours, std::string_view theirs, const TableFacts&) {
  const std::optional<uint64_t> our_value = HexNumber(ours);
  // Must come before parsing, since these words are no hexadecimal number. An unreadable text of
  // ours is an empty optional, which does not equal FFFFh.
  if (theirs == "Not Provided") return our_value == 0xFFFF;
  return our_value && our_value == HexNumber(theirs);
}

bool SameSegment(std::string_view ours, std::string_view theirs, const TableFacts&) {
  const std::optional<uint64_t> segment = HexNumber(ours);
  // A segment counts 16-byte paragraphs: E000h * 16 = E0000h.
  return segment && theirs.starts_with("0x") && HexNumber(theirs) == *segment * 16;
}

bool SameUuid(std::string_view ours, std::string_view theirs, const TableFacts& facts) {
  if (ours.size() != 32) return false;
  if (ours.find_first_not_of('F') == std::string_view::npos) return theirs == "Not Present";
  if (ours.find_first_not_of('0') == std::string_view::npos) return theirs == "Not Settable";
  std::string bytes[16];
  for (size_t i = 0; i < 16; ++i) {
    bytes[i] = std::string(ours.substr(2 * i, 2));
    for (char& c : bytes[i]) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  // The version is compared as numbers, so 2.10 counts as later than 2.6.
  const bool little_endian = facts.major > 2 || (facts.major == 2 && facts.minor >= 6);
  // Entry i is the table byte printed at place i. Table bytes 00 to 07 print as 03020100-0504-0706
  // from 2.6 on and as 00010203-0405-0607 before; the last eight bytes keep their order.
  static constexpr int kLittleEndianOrder[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
  std::string text;
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    text += bytes[little_endian ? kLittleEndianOrder[i] : i];
  }
  return text == theirs;
}

bool SameDayMonthYear(std::string_view ours, std::string_view theirs, const TableFacts&) {
  // Also keeps substr from throwing on a short text. "31-12-2015" is then rebuilt as "2015-12-31".
  if (ours.size() != 10 || theirs.size() != 10) return false;
  return std::string(ours.substr(6, 4)) + "-" + std::string(ours.substr(3, 2)) + "-" + std::string(ours.substr(0, 2)) ==
         theirs;
}

bool SameEnabled(std::string_view ours, std::string_view theirs, const TableFacts&) {
  return (ours == "True" && theirs == "Enabled") || (ours == "False" && theirs == "Disabled");
}

// Cuts at the first blank only, so the text may hold more of them. Without a blank there is no
// code to drop, and the values count as different.
bool SameCodeText(std::string_view ours, std::string_view theirs, const TableFacts& facts) {
  const size_t space = ours.find(' ');
  return space != std::string_view::npos && SameText(ours.substr(space + 1), theirs, facts);
}

}  // namespace korvane::testing
