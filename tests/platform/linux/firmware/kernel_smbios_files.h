#pragma once
// A real table laid out as the kernel shows it: the entry point file and the
// DMI file of /sys/firmware/dmi/tables/.

#include <cstdint>
#include <string>

#include "fakes/test_support.h"
#include "smbios/smbios_table_builder.h"

namespace korvane::testing {

struct KernelFiles {
  std::string entry_point;
  std::string table;
};

// dmidecode's dump (NAME.dmidecode.bin) holds the entry point at 0 and the
// table at 20h: split it into the kernel's two files, written into `folder`.
inline KernelFiles SplitDmidecodeDump(const std::string& folder, const std::string& fixture) {
  const std::string dump = ReadFile(SmbiosFixture(fixture + ".dmidecode.bin"));
  const size_t entry_point_length = static_cast<uint8_t>(dump[dump.compare(0, 5, "_SM3_") == 0 ? 6 : 5]);
  KernelFiles files{folder + "/smbios_entry_point", folder + "/DMI"};
  WriteFile(files.entry_point, dump.substr(0, entry_point_length));
  WriteFile(files.table, dump.substr(0x20));
  return files;
}

}  // namespace korvane::testing
