#pragma once
// Builds small SMBIOS structure tables for tests.

#include <cstdint>
#include <string>
#include <vector>

#include "smbios/smbios_types.h"

namespace korvane::testing {

// One structure: header (type, Length = 4 + fields, handle), the fields after
// the header, then the string-set (two NULs when there are no strings).
std::vector<uint8_t> Structure(uint8_t type, uint16_t handle, const std::vector<uint8_t>& fields = {},
                               const std::vector<std::string>& strings = {});

// The structures one after the other, as a reader's raw data of version
// major.minor.
TRawSMBIOSData Table(const std::vector<std::vector<uint8_t>>& structures, uint8_t major = 2, uint8_t minor = 7);

// Path of a file in the test data folder of the real SMBIOS tables.
std::string SmbiosFixture(const std::string& name);

}  // namespace korvane::testing
