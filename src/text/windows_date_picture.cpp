#include "text/windows_date_picture.h"

#include <array>
#include <string_view>

namespace korvane {
namespace {

struct PictureToken {
  const char* windows;   // a run of one picture letter
  const char* strftime;  // what the C library prints for it ("#": no leading zero)
};

// Longest runs first, so that "dddd" is not read as "dd" twice.
constexpr std::array kPictureTokens{
    PictureToken{"dddd", "%A"},  PictureToken{"ddd", "%a"},  PictureToken{"dd", "%d"}, PictureToken{"d", "%#d"},
    PictureToken{"MMMM", "%B"},  PictureToken{"MMM", "%b"},  PictureToken{"MM", "%m"}, PictureToken{"M", "%#m"},
    PictureToken{"yyyyy", "%Y"}, PictureToken{"yyyy", "%Y"}, PictureToken{"yy", "%y"}, PictureToken{"y", "%#y"},
    PictureToken{"HH", "%H"},    PictureToken{"H", "%#H"},   PictureToken{"hh", "%I"}, PictureToken{"h", "%#I"},
    PictureToken{"mm", "%M"},    PictureToken{"m", "%#M"},   PictureToken{"ss", "%S"}, PictureToken{"s", "%#S"},
    PictureToken{"tt", "%p"},    PictureToken{"t", "%p"},    PictureToken{"gg", ""},   PictureToken{"g", ""},
};

}  // namespace

std::string StrftimePictureOfWindowsPicture(const std::string& picture) {
  std::string out;
  size_t pos = 0;
  while (pos < picture.size()) {
    const char c = picture[pos];
    if (c == '\'' && pos + 1 < picture.size() && picture[pos + 1] == '\'') {  // '' is one quote
      out += '\'';
      pos += 2;
      continue;
    }
    if (c == '\'') {
      // Quoted text up to the closing quote; a doubled quote inside is one.
      ++pos;
      while (pos < picture.size()) {
        if (picture[pos] == '\'') {
          if (pos + 1 < picture.size() && picture[pos + 1] == '\'') {
            out += '\'';
            pos += 2;
            continue;
          }
          ++pos;
          break;
        }
        out += picture[pos] == '%' ? std::string("%%") : std::string(1, picture[pos]);
        ++pos;
      }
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

}  // namespace korvane
