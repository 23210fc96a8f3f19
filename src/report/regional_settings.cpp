#include "report/regional_settings.h"

#include "text/code_set.h"

namespace korvane {
namespace {

RegionalSettings g_settings;

std::string Strftime(const std::string& picture, const std::tm& moment) {
  if (picture.empty()) return {};
  char buffer[256];
  // A leading blank keeps an empty result apart from an error.
  const std::string padded = " " + picture;
  const size_t n = std::strftime(buffer, sizeof buffer, padded.c_str(), &moment);
  if (n == 0) return {};
  return CodeSet::DecodeLocaleText(std::string_view(buffer + 1, n - 1));
}

}  // namespace

const RegionalSettings& RegionalSettings::Current() { return g_settings; }

void RegionalSettings::Use(const RegionalSettings& settings) { g_settings = settings; }

std::string RegionalSettings::FormatShortDate(const std::tm& local) const { return Strftime(short_date_format, local); }

std::string RegionalSettings::FormatLongTime(const std::tm& local) const { return Strftime(long_time_format, local); }

std::string RegionalSettings::FormatDateTime(const std::tm& local) const {
  std::string text = FormatShortDate(local);
  if (local.tm_hour != 0 || local.tm_min != 0 || local.tm_sec != 0) {
    text += ' ';
    text += FormatLongTime(local);
  }
  return text;
}

}  // namespace korvane
