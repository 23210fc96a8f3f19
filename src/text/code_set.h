#pragma once
// The report's code set: the character set of the user's locale, read once at
// start. Program text is held as UTF-8 and converted to it when a line is built;
// 8-bit firmware text is never converted.

#include <string>
#include <string_view>

namespace korvane {

class CodeSet {
 public:
  // Uses the code set of the current C locale (call after setlocale(LC_ALL, "")).
  static void InitFromLocale();
  // Forces a code set by its iconv name, for tests and for callers that know better.
  static void Use(const std::string& name);
  static const std::string& Name();

  // UTF-8 program text to the report's code set; a character the code set
  // cannot hold, or a malformed byte, becomes "?".
  static std::string Encode(std::string_view utf8);
  // Text in the locale's own code set (strftime, nl_langinfo) to UTF-8.
  static std::string DecodeLocaleText(std::string_view native);
};

}  // namespace korvane
