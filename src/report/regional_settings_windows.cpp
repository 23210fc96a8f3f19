// The regional settings on Windows: the user's short date and long time
// pictures and separators from GetLocaleInfo, the pictures turned into the
// strftime form the report formats with.

#include <windows.h>

#include <array>
#include <string>

#include "report/regional_settings.h"
#include "report/wide_text.h"

namespace korvane {
namespace {

std::string LocaleValue(LCTYPE item, const char* fallback) {
  wchar_t buffer[128] = {};
  const int n = GetLocaleInfoW(LOCALE_USER_DEFAULT, item, buffer, static_cast<int>(std::size(buffer)));
  if (n <= 0) return fallback;
  return WideBufferToUtf8(buffer, std::size(buffer));
}

struct PictureToken {
  const char* windows;   // a run of one picture letter
  const char* strftime;  // what the C library prints for it ("#": no leading zero)
};

// Longest runs first, so that "dddd" is not read as "dd" twice.
constexpr std::array kPictureTokens{
    PictureToken{"dddd", "%A"}, PictureToken{"ddd", "%a"},  PictureToken{"dd", "%d"},
    PictureToken{"d", "%#d"},   PictureToken{"MMMM", "%B"}, PictureToken{"MMM", "%b"},
    PictureToken{"MM", "%m"},   PictureToken{"M", "%#m"},   PictureToken{"yyyyy", "%Y"},
    PictureToken{"yyyy", "%Y"}, PictureToken{"yy", "%y"},   PictureToken{"y", "%#y"},
    PictureToken{"HH", "%H"},   PictureToken{"H", "%#H"},   PictureToken{"hh", "%I"},
    PictureToken{"h", "%#I"},   PictureToken{"mm", "%M"},   PictureToken{"m", "%#M"},
    PictureToken{"ss", "%S"},   PictureToken{"s", "%#S"},   PictureToken{"tt", "%p"},
    PictureToken{"t", "%p"},    PictureToken{"gg", ""},     PictureToken{"g", ""},
};

// A Windows date or time picture ("M/d/yyyy", "h:mm:ss tt") as a strftime
// picture; quoted text stays literal.
std::string StrftimePicture(const std::string& picture) {
  std::string out;
  size_t pos = 0;
  while (pos < picture.size()) {
    const char c = picture[pos];
    if (c == '\'') {
      const size_t end = picture.find('\'', pos + 1);
      const size_t stop = end == std::string::npos ? picture.size() : end;
      for (size_t i = pos + 1; i < stop; ++i) out += picture[i] == '%' ? std::string("%%") : std::string(1, picture[i]);
      pos = stop == picture.size() ? stop : stop + 1;
      continue;
    }
    bool matched = false;
    for (const PictureToken& token : kPictureTokens) {
      const std::string_view run(token.windows);
      if (picture.compare(pos, run.size(), run) == 0) {
        out += token.strftime;
        pos += run.size();
        matched = true;
        break;
      }
    }
    if (matched) continue;
    out += c == '%' ? std::string("%%") : std::string(1, c);
    ++pos;
  }
  return out;
}

}  // namespace

void RegionalSettings::InitFromLocale() {
  RegionalSettings settings;
  settings.short_date_format = StrftimePicture(LocaleValue(LOCALE_SSHORTDATE, "M/d/yyyy"));
  settings.long_time_format = StrftimePicture(LocaleValue(LOCALE_STIMEFORMAT, "h:mm:ss tt"));
  settings.decimal_separator = LocaleValue(LOCALE_SDECIMAL, ".");
  settings.thousand_separator = LocaleValue(LOCALE_STHOUSAND, "");
  Use(settings);
}

}  // namespace korvane
