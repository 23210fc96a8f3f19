#pragma once
// The values that identify one machine and its user (names, addresses,
// serial numbers, labels), gathered before a redacted report is written, and
// the one rule that removes them from any text:
// 1. the user's home folder becomes "~";
// 2. every e-mail, MAC, IPv6 and IPv4 address becomes the marker
//    (address_patterns.h);
// 3. every gathered value becomes the marker wherever it stands, letter case
//    ignored. Values of four characters or more are replaced anywhere, also
//    inside longer words ("work-jdoe"); shorter ones and those made only of
//    digits and punctuation only where they stand alone, between characters
//    that are no letters or digits; a one-character name only where it is a
//    folder of a path ("/home/a/"). Commonplace values that identify nothing
//    ("localhost", "root", a UUID of zeros, firmware's placeholders of
//    placeholder_values.h such as "To Be Filled By O.E.M.") are
//    not gathered, so that they do not shred the report.
// A value is gathered with its other spellings: a MAC address with ":", "-"
// and no separator; a UUID in both byte orders, with and without dashes; a
// host name with its first label; a list "a,b" as its items; a volume serial
// in decimal and hexadecimal.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {

inline constexpr std::string_view kRedactedMarker = "[redacted]";

class IdentityValues {
 public:
  // The user's home folder ("/" and "" are no one's own).
  void SetHome(std::string_view home);
  // A text value that identifies the machine, its user or its network.
  void Add(std::string_view value);
  // A number that does (a volume serial); 0 is none.
  void AddNumber(uint64_t value);

  // The text with the home folder, the addresses and the values replaced.
  std::string Redact(std::string_view text, bool addresses = true) const;

  // The values as gathered, in lower case (for tests and diagnostics).
  std::vector<std::string> Values() const;

 private:
  void Keep(std::string_view value);
  std::string ReplaceValues(std::string_view text) const;

  std::string home_;
  std::vector<std::string> anywhere_;  // lower case, longest first
  std::vector<std::string> alone_;     // lower case, longest first
  std::vector<std::string> folders_;   // one-character names
};

}  // namespace korvane
