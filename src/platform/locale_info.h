#pragma once
// The user's date, time, language and currency settings.

namespace korvane {

class LocaleSource {
 public:
  virtual ~LocaleSource() = default;
};

}  // namespace korvane
