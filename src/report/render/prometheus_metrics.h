#pragma once
// The machine's identity and health as metrics in the Prometheus text format,
// for node-exporter's textfile collector: one korvane_info series whose
// labels name the machine, and gauges for what changes and matters (disk
// health, battery wear, temperatures, memory, the export's own duration).

#include <string>
#include <string_view>

#include "platform/platform.h"
#include "report/report_context.h"

namespace korvane {

struct PrometheusOptions {
  // Serial number and UUID labels hold the redaction marker.
  bool redact = false;
};

// Reads the platform's sources and the SMBIOS table and returns the metrics
// text (UTF-8, LF line ends). Sources that are not available add no series.
std::string RenderPrometheusMetrics(const Platform& platform, ReportNotifier& notifier,
                                    const PrometheusOptions& options = {});

// A label value as the text format needs it: valid UTF-8 (other bytes taken
// as Latin-1), with the backslash, the double quote and the line feed
// escaped.
std::string PrometheusLabelValue(std::string_view bytes);

}  // namespace korvane
