#include "report/regional_settings.h"

#include <cwchar>
#include <iterator>

#include "report/time_picture.h"
#include "text/code_set.h"
#include "text/wide_text.h"

namespace korvane {
namespace {

RegionalSettings g_settings;

// Formats in wide characters: the picture (UTF-8 program text) and the
// locale's own names (in whatever code set the locale has) meet as
// characters, and the result is converted once, to UTF-8.
std::string Strftime(const std::string& picture, const std::tm& moment) {
  if (picture.empty()) return {};
  wchar_t buffer[256];
  // A leading blank keeps an empty result apart from an error.
  const std::wstring padded = L" " + Utf8ToWide(picture);
  const size_t n = std::wcsftime(buffer, std::size(buffer), padded.c_str(), &moment);
  if (n == 0) return {};
  return WideToUtf8(std::wstring_view(buffer + 1, n - 1));
}

}  // namespace

const RegionalSettings& RegionalSettings::Current() { return g_settings; }

void RegionalSettings::Use(const RegionalSettings& settings) { g_settings = settings; }

std::string RegionalSettings::FormatShortDate(const std::tm& local) const { return Strftime(short_date_format, local); }

std::string RegionalSettings::FormatLongTime(const std::tm& local) const { return Strftime(long_time_format, local); }

std::string RegionalSettings::FormatLongTimeWithoutZone(const std::tm& local) const {
  return Strftime(WithoutZonePieces(long_time_format), local);
}

std::string RegionalSettings::FormatDateTime(const std::tm& local) const {
  std::string text = FormatShortDate(local);
  if (local.tm_hour != 0 || local.tm_min != 0 || local.tm_sec != 0) {
    text += ' ';
    text += FormatLongTime(local);
  }
  return text;
}

}  // namespace korvane
