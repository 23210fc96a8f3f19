// Fuzz target: builds SMBIOS readers from arbitrary bytes, once as a dump
// file (either format, and as a file searched for an entry point) and once as a raw table
// whose first four bytes are taken as the version values, then reads
// everything the readers offer, runs every decoder, and runs the fourteen
// hardware section writers over the raw table.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "fuzz/run_all_decoders.h"
#include "fuzz/smbios_reader_walk.h"
#include "smbios/smbios_dump_file.h"
#include "smbios/smbios_entry_point.h"
#include "smbios/smbios_reader.h"

namespace {

volatile uint64_t g_sink;

// The bytes as a file without touching the disk.
class MemoryFile {
 public:
  MemoryFile(const uint8_t* data, size_t size) : fd_(::memfd_create("smbios-fuzz", 0)) {
    if (fd_ >= 0 && size > 0 && ::write(fd_, data, size) != static_cast<ssize_t>(size)) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~MemoryFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool ok() const { return fd_ >= 0; }
  std::string path() const { return "/proc/self/fd/" + std::to_string(fd_); }

 private:
  int fd_;
};

void WalkEverything(const korvane::TSmbiosReader& reader) {
  uint64_t sum = korvane::testing::WalkReader(reader) + korvane::testing::RunAllDecoders(reader);
  // The queries by type, for every type the index holds and one it lacks.
  bool seen[256] = {};
  seen[0x55] = true;
  for (const korvane::TSMBiosTableEntry& entry : reader.SMBiosTablesList()) seen[entry.Header.TableType] = true;
  for (int type = 0; type < 256; ++type) {
    if (!seen[type]) continue;
    const auto t = static_cast<korvane::TSMBiosTablesTypes>(type);
    sum += static_cast<uint64_t>(reader.SearchSMBiosTable(t)) + static_cast<uint64_t>(reader.GetSMBiosTableEntries(t));
    for (int32_t offset = reader.GetSMBiosTableNextIndex(t, -1); offset != -1;
         offset = reader.GetSMBiosTableNextIndex(t, offset)) {
      sum += static_cast<uint64_t>(offset);
    }
  }
  sum += reader.SmbiosVersion().size() + reader.DataString().size();
  g_sink = sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  korvane::SmbiosTable table;
  if (size >= 4) {
    table.raw.Used20CallingMethod = data[0];
    table.raw.SMBIOSMajorVersion = data[1];
    table.raw.SMBIOSMinorVersion = data[2];
    table.raw.DmiRevision = data[3];
    table.raw.SMBIOSTableData.assign(data + 4, data + size);
  }
  korvane::testing::RunAllSectionWriters(table);
  korvane::TSmbiosReader reader(table.raw);
  WalkEverything(reader);
  // The entry point of a dmidecode dump of the table reads back naming it.
  const auto header = korvane::DmidecodeDumpHeader(
      {table.raw.SMBIOSMajorVersion, table.raw.SMBIOSMinorVersion, table.raw.DmiRevision}, table.raw.SMBIOSTableData);
  const auto entry = korvane::ParseCheckedSmbiosEntryPoint(header);
  if (!entry || entry->table_address != korvane::kDmidecodeTableOffset ||
      entry->table_length != table.raw.SMBIOSTableData.size()) {
    __builtin_trap();
  }

  MemoryFile file(data, size);
  if (!file.ok()) return 0;
  try {
    reader.LoadFromFile(file.path());
  } catch (const std::exception&) {
    // Short dump files fail; the reader must then hold an empty table.
    if (!reader.SMBiosTablesList().empty() || reader.RawSMBIOSData().Length != 0) __builtin_trap();
  }
  WalkEverything(reader);
  try {
    reader.FindAndLoadFromFile(file.path());
  } catch (const std::exception&) {
    if (!reader.SMBiosTablesList().empty() || reader.RawSMBIOSData().Length != 0) __builtin_trap();
  }
  WalkEverything(reader);
  return 0;
}
