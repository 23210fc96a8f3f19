#pragma once
// The attribute files of sysfs as optional values: each unset when the file
// is missing, unreadable, empty or not of the form asked for.

#include <cstdint>
#include <optional>
#include <string>

namespace korvane {

// The first line without blanks at either end; unset when empty.
std::optional<std::string> ReadSysfsText(const std::string& path);
// A hexadecimal number, with or without "0x" ("0x8086", "0a").
std::optional<uint64_t> ReadSysfsHex(const std::string& path);
// A decimal number without sign.
std::optional<uint64_t> ReadSysfsUnsigned(const std::string& path);
// A decimal number that may be negative (hwmon's temperatures).
std::optional<int64_t> ReadSysfsSigned(const std::string& path);
// The last component of a symbolic link's target: the driver a "driver" link
// names; unset when it is no link.
std::optional<std::string> ReadLinkName(const std::string& path);

}  // namespace korvane
