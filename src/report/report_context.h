#pragma once
// What a section writer works with: the value sources, the sink its fields
// go to, the report's SMBIOS reader and regional settings, and a way to tell
// the user something while the report is made.

#include <ctime>
#include <functional>
#include <string>

#include "platform/platform.h"
#include "report/report_model.h"
#include "smbios/smbios_reader.h"

namespace korvane {

class ReportNotifier {
 public:
  virtual ~ReportNotifier() = default;
  // A message the user must see at once (the window shows it modally, the
  // command line on standard error); the report goes on afterwards.
  virtual void Alert(const std::string& text) = 0;
  // A remark to show once, without blocking, when the report is done.
  // The same text given twice is shown once.
  virtual void Remark(const std::string& text) = 0;
};

struct ReportContext {
  const Platform& platform;
  ReportNotifier& notifier;
  // Where the writers' fields go: a renderer, or a filter in front of one.
  ReportSink& sink;
  // The SMBIOS table, read and indexed once for every hardware section
  // (empty when no chosen section reads it).
  const TSmbiosReader& smbios;
  // The user's date, time and number formats, as the platform read them.
  const RegionalSettings& regional;
  // Where the report's lines take the current time from; the system clock
  // when empty (tests pin it).
  std::function<std::time_t()> clock = {};

  std::time_t Now() const { return clock ? clock() : std::time(nullptr); }
  ReportBody Body() const { return ReportBody(sink); }
};

}  // namespace korvane
