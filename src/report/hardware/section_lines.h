#pragma once
// What the hardware sections share once they have their reader: the loop over
// one record list and the "Label: text" line of a decoder's 8-bit text.

#include <string_view>
#include <vector>

#include "report/hardware/smbios_section_support.h"
#include "report/report_context.h"
#include "report/report_line.h"
#include "smbios/smbios_reader.h"

namespace korvane {

// A label followed directly by 8-bit text (firmware strings, table texts),
// copied as it is.
inline ReportLine FirmwareTextLine(std::string_view label, std::string_view text) {
  return ReportLine(label) << Bytes{text};
}

// Builds the section's reader and calls write(reader, record) for each record
// of `records`, in table order; a table without such a record gets the single
// line `none_found`.
template <typename Record, typename Write>
void WriteEachRecord(ReportContext& ctx, const std::vector<Record>& (TSmbiosReader::*records)() const,
                     std::string_view none_found, Write write) {
  const TSmbiosReader reader = MakeSectionReader(ctx);
  const std::vector<Record>& list = (reader.*records)();
  if (list.empty()) {
    ctx.out.WriteReportLine(ReportLine(none_found));
    return;
  }
  for (const Record& record : list) write(reader, record);
}

}  // namespace korvane
