#pragma once
// The system UUID of the System Information structure as the rest of the
// world writes it: RFC 4122 text in lower case. From SMBIOS 2.6 on the table
// stores the first three fields little-endian; older tables are read as
// stored, as other tools (and the kernel's product_uuid) do.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvane {

using SmbiosUuidBytes = std::array<uint8_t, 16>;

// "a9fdef77-a368-d814-acaf-345a603ac19b"; nullopt for the two values that
// say there is none: all FFh ("not present") and all 00h ("not settable").
// `version` is the table's "major.minor".
std::optional<std::string> CanonicalSmbiosUuid(const SmbiosUuidBytes& stored, std::string_view version);

// The bytes as stored, two upper-case hexadecimal digits each, no dashes.
std::string StoredUuidHex(const SmbiosUuidBytes& stored);

}  // namespace korvane
