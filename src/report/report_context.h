#pragma once
// What a section writer works with: the open report, the value sources and a
// way to tell the user something while the report is made.

#include <ctime>
#include <functional>
#include <string>

#include "platform/platform.h"
#include "report/render/text_sink.h"
#include "report/output/report_file.h"
#include "report/report_model.h"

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
  ReportFile& out;
  const Platform& platform;
  ReportNotifier& notifier;
  // Where the report's lines take the current time from; the system clock
  // when empty (tests pin it).
  std::function<std::time_t()> clock = {};
  // The SMBIOS table read once for the whole report; when absent each
  // hardware section reads the platform's source itself.
  const SmbiosTable* smbios_table = nullptr;

  // Where the section writers' fields go; the text report in `out` when empty.
  ReportSink* sink = nullptr;
  TextSink text_sink{out};

  std::time_t Now() const { return clock ? clock() : std::time(nullptr); }
  ReportBody Body() { return ReportBody(sink != nullptr ? *sink : text_sink); }
};

}  // namespace korvane
