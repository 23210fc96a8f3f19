#pragma once
// What the hardware sections share: the loop over one record list of the
// report's SMBIOS reader.

#include <string_view>
#include <vector>

#include "report/report_context.h"
#include "report/report_model.h"
#include "smbios/smbios_reader.h"

namespace korvane {

// Calls write(out, reader, record) for each record of `records` of the
// report's reader, in table order, each a record of the list `list_key`; a
// table without such a record gets the single line `none_found` and an empty
// list.
template <typename Record, typename Write>
void WriteEachRecord(ReportContext& ctx, const std::vector<Record>& (TSmbiosReader::*records)() const,
                     std::string_view list_key, std::string_view none_found, Write write) {
  const TSmbiosReader& reader = ctx.smbios;
  const std::vector<Record>& list = (reader.*records)();
  ReportBody out = ctx.Body();
  const auto items = out.List(list_key);
  if (list.empty()) {
    out.Line(none_found, {});
    return;
  }
  for (const Record& record : list) {
    const auto item = out.Record();
    write(out, reader, record);
  }
}

}  // namespace korvane
