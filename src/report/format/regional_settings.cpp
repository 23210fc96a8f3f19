#include "report/format/regional_settings.h"

#include <cwchar>
#include <iterator>

#include "text/time_picture.h"
#include "text/code_set.h"
#include "text/wide_text.h"

namespace korvane {
namespace {

// One conversion ("%x", "%-d") in wide characters: the locale's own names
// come out as characters whatever its code set, and are converted once, to
// UTF-8.
std::string FormatConversion(std::string_view conversion, const std::tm& moment) {
  wchar_t buffer[256];
  // A leading blank keeps an empty result apart from an error.
  const std::wstring padded = L" " + Utf8ToWide(conversion);
  const size_t n = std::wcsftime(buffer, std::size(buffer), padded.c_str(), &moment);
  if (n == 0) return {};
  return WideToUtf8(std::wstring_view(buffer + 1, n - 1));
}

// The picture is UTF-8 program text: its literal text is copied as it is
// (some C libraries stop at a character their "C" locale lacks), and only the
// conversions are formatted.
std::string Strftime(std::string_view picture, const std::tm& moment) {
  std::string out;
  size_t pos = 0;
  while (pos < picture.size()) {
    const size_t percent = picture.find('%', pos);
    out.append(picture.substr(pos, percent - pos));
    if (percent == std::string_view::npos) break;
    size_t end = percent + 1;
    // Flags and modifiers (%-d, %Ey, %Od) come before the conversion letter.
    while (end < picture.size() && std::string_view("_-0^#EO").find(picture[end]) != std::string_view::npos) ++end;
    if (end >= picture.size()) break;
    out += FormatConversion(picture.substr(percent, end - percent + 1), moment);
    pos = end + 1;
  }
  return out;
}

}  // namespace

std::string FormatShortDate(const RegionalSettings& regional, const std::tm& local) {
  return Strftime(regional.short_date_format, local);
}

std::string FormatLongTime(const RegionalSettings& regional, const std::tm& local) {
  return Strftime(regional.long_time_format, local);
}

std::string FormatLongTimeWithoutZone(const RegionalSettings& regional, const std::tm& local) {
  return Strftime(WithoutZonePieces(regional.long_time_format), local);
}

std::string FormatDateTime(const RegionalSettings& regional, const std::tm& local) {
  std::string text = FormatShortDate(regional, local);
  if (local.tm_hour != 0 || local.tm_min != 0 || local.tm_sec != 0) {
    text += ' ';
    text += FormatLongTime(regional, local);
  }
  return text;
}

}  // namespace korvane
