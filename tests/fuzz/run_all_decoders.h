#pragma once
// Every decoder of every record class, and every hardware section writer, run
// over one table by the fuzz target.

#include <cstdint>

#include "smbios/smbios_reader.h"
#include "smbios/smbios_table_source.h"

namespace korvane::testing {

// Calls every decoder of every record the reader holds; returns a sum of what
// they gave so that nothing is optimised away.
uint64_t RunAllDecoders(const TSmbiosReader& reader);

// Runs the fourteen hardware section writers over `table`, writing to
// /dev/null. Errors of the report file are not expected and are not caught.
void RunAllSectionWriters(const SmbiosTable& table);

}  // namespace korvane::testing
