/*
 * Reads SMBIOS entry points out of raw bytes and builds the 32-byte header that stands before the
 * table in a dmidecode dump. ParseSmbiosEntryPoint needs only the anchor and the version bytes;
 * ParseCheckedSmbiosEntryPoint calls it first, then checks length, anchor and checksum before it
 * hands out the table's address and size. DmidecodeDumpHeader goes the other way and writes the
 * checksums last, over finished fields. Both directions share the offset constants, and no state
 * is kept between calls.
 */
#include "smbios/smbios_entry_point.h"

#include <cstring>

#include "smbios/smbios_types.h"

namespace korvane {
namespace {

constexpr size_t kRevisionOffset = 0x0A;

struct EntryPointLayout {
  const char* anchor;
  size_t anchor_size;
  size_t major_offset;
  size_t minor_offset;
};

// The 3.x anchor starts with the 2.x one, so it is tried first.
constexpr EntryPointLayout kLayouts[] = {
    {"_SM3_", 5, 0x07, 0x08},
    {"_SM_", 4, 0x06, 0x07},
};

// Offsets of the 2.x entry point.
constexpr size_t kLegacyLengthOffset = 0x05;
constexpr size_t kLegacyChecksumOffset = 0x04;
constexpr size_t kLegacyMaxStructureOffset = 0x08;
constexpr size_t kIntermediateAnchorOffset = 0x10;
constexpr size_t kIntermediateChecksumOffset = 0x15;
constexpr size_t kIntermediateSize = 0x0F;
constexpr size_t kLegacyTableLengthOffset = 0x16;
constexpr size_t kLegacyTableAddressOffset = 0x18;
constexpr size_t kLegacyStructureCountOffset = 0x1C;
constexpr size_t kLegacyBcdRevisionOffset = 0x1E;
constexpr size_t kLegacySize = 0x1F;
// Offsets of the 3.x entry point.
constexpr size_t kChecksumOffset3 = 0x05;
constexpr size_t kLengthOffset3 = 0x06;
constexpr size_t kDocRevOffset3 = 0x09;
constexpr size_t kTableMaxSizeOffset3 = 0x0C;
constexpr size_t kTableAddressOffset3 = 0x10;
constexpr size_t kSize3 = 0x18;

// The caller checks that offset + width lies inside `bytes`. The bytes 34 12 give 1234h; the cast
// widens before the shift, as an 8-byte field shifts by up to 56 bits.
uint64_t LittleEndian(std::span<const uint8_t> bytes, size_t offset, size_t width) {
  uint64_t value = 0;
  for (size_t i = 0; i < width; ++i) value |= static_cast<uint64_t>(bytes[offset + i]) << (8 * i);
  return value;
}

void PutLittleEndian(std::vector<uint8_t>& bytes, size_t offset, uint64_t value, size_t width) {
  for (size_t i = 0; i < width; ++i) bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Adds modulo 256, so a block whose checksum byte is right sums to 0.
uint8_t Sum(std::span<const uint8_t> bytes) {
  uint8_t sum = 0;
  for (uint8_t byte : bytes) sum = static_cast<uint8_t>(sum + byte);
  return sum;
}

bool StartsWith(std::span<const uint8_t> bytes, const char* anchor, size_t size, size_t offset = 0) {
  return bytes.size() >= offset + size && std::memcmp(bytes.data() + offset, anchor, size) == 0;
}

}  // namespace

std::optional<SmbiosEntryPointVersion> ParseSmbiosEntryPoint(std::span<const uint8_t> bytes) {
  // At least 11 bytes: this covers the longest anchor and the highest offset read below, 0Ah.
  if (bytes.size() <= kRevisionOffset) return std::nullopt;
  for (const EntryPointLayout& layout : kLayouts) {
    if (std::memcmp(bytes.data(), layout.anchor, layout.anchor_size) != 0) continue;
    return SmbiosEntryPointVersion{bytes[layout.major_offset], bytes[layout.minor_offset], bytes[kRevisionOffset]};
  }
  return std::nullopt;
}

std::optional<SmbiosEntryPoint> ParseCheckedSmbiosEntryPoint(std::span<const uint8_t> bytes) {
  const std::optional<SmbiosEntryPointVersion> version = ParseSmbiosEntryPoint(bytes);
  if (!version) return std::nullopt;
  SmbiosEntryPoint entry;
  entry.version = *version;
  if (StartsWith(bytes, "_SM3_", 5)) {
    entry.length = bytes[kLengthOffset3];
    // The lower bound keeps the address field, which ends at 18h, inside the entry point; the
    // upper one keeps the reads and the checksum inside `bytes`.
    if (entry.length < kSize3 || entry.length > bytes.size()) return std::nullopt;
    entry.table_length = LittleEndian(bytes, kTableMaxSizeOffset3, 4);
    entry.table_address = LittleEndian(bytes, kTableAddressOffset3, 8);
  } else {
    entry.length = bytes[kLegacyLengthOffset];
    // The length byte must cover the whole entry point (some firmware writes
    // 1Eh for 1Fh bytes; the checksum then covers what it names).
    if (entry.length < kLegacySize - 1 || bytes.size() < kLegacySize || entry.length > bytes.size()) {
      return std::nullopt;
    }
    if (!StartsWith(bytes, "_DMI_", 5, kIntermediateAnchorOffset)) return std::nullopt;
    entry.table_length = LittleEndian(bytes, kLegacyTableLengthOffset, 2);
    entry.table_address = LittleEndian(bytes, kLegacyTableAddressOffset, 4);
  }
  // Sums as many bytes as the Length byte names: 30 for 1Eh, although 31 had to be there.
  if (Sum(bytes.first(entry.length)) != 0) return std::nullopt;
  return entry;
}

std::vector<uint8_t> DmidecodeDumpHeader(const SmbiosEntryPointVersion& version, std::span<const uint8_t> table) {
  std::vector<uint8_t> header(kDmidecodeTableOffset, 0);
  if (version.major_version >= 3 || table.size() > 0xFFFF) {
    std::memcpy(header.data(), "_SM3_", 5);
    header[kLengthOffset3] = kSize3;
    header[0x07] = version.major_version;
    header[0x08] = version.minor_version;
    header[kDocRevOffset3] = 0;
    header[kRevisionOffset] = 0x01;  // the 3.0 entry point layout
    PutLittleEndian(header, kTableMaxSizeOffset3, table.size(), 4);
    PutLittleEndian(header, kTableAddressOffset3, kDmidecodeTableOffset, 8);
    // The checksum byte is still 0 here, so storing the negated sum brings the total to 0: a sum
    // of F0h stores 10h.
    header[kChecksumOffset3] = static_cast<uint8_t>(-Sum(std::span(header).first(kSize3)));
    return header;
  }
  // The 2.x entry point also names the largest structure and the number of
  // structures; dmidecode decodes that many.
  size_t largest = 0;
  size_t count = 0;
  // Skips the formatted part of a structure by its Length byte, then looks for the two NULs that
  // end its strings. With Length 4 and NULs at 4 and 5, the next structure starts at 6. The bound
  // keeps a whole 4-byte header readable.
  for (size_t position = 0; position + 4 <= table.size();) {
    const size_t start = position;
    const uint8_t type = table[position];
    position += table[position + 1];
    while (position + 1 < table.size() && (table[position] != 0 || table[position + 1] != 0)) ++position;
    position += 2;
    ++count;
    // Without a closing pair of NULs, position ends up past the table, so the size is cut at the
    // table's end.
    largest = std::max(largest, std::min(position, table.size()) - start);
    if (type == static_cast<uint8_t>(TSMBiosTablesTypes::EndofTable)) break;
  }
  std::memcpy(header.data(), "_SM_", 4);
  header[kLegacyLengthOffset] = kLegacySize;
  header[0x06] = version.major_version;
  header[0x07] = version.minor_version;
  PutLittleEndian(header, kLegacyMaxStructureOffset, std::min<size_t>(largest, 0xFFFF), 2);
  std::memcpy(header.data() + kIntermediateAnchorOffset, "_DMI_", 5);
  PutLittleEndian(header, kLegacyTableLengthOffset, table.size(), 2);
  PutLittleEndian(header, kLegacyTableAddressOffset, kDmidecodeTableOffset, 4);
  PutLittleEndian(header, kLegacyStructureCountOffset, std::min<size_t>(count, 0xFFFF), 2);
  // One decimal digit per nibble: 2.7 becomes 27h, and 2.11 is capped at 29h.
  header[kLegacyBcdRevisionOffset] = static_cast<uint8_t>(std::min<unsigned>(version.major_version, 9) << 4 |
                                                          std::min<unsigned>(version.minor_version, 9));
  // Must come before the checksum below, whose 31 bytes include this one.
  header[kIntermediateChecksumOffset] =
      static_cast<uint8_t>(-Sum(std::span(header).subspan(kIntermediateAnchorOffset, kIntermediateSize)));
  header[kLegacyChecksumOffset] = static_cast<uint8_t>(-Sum(std::span(header).first(kLegacySize)));
  return header;
}

}  // namespace korvane
