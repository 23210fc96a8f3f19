/*
 * Maps each reason for a missing SMBIOS table to its words by using the enumerator's value as an
 * array index.
 */
#include "smbios/smbios_table_source.h"

#include <iterator>

namespace korvane {
namespace {

// In the order of SmbiosTableUnavailable.
constexpr std::string_view kReasons[] = {
    "",
    "this machine exposes no SMBIOS table",
    "reading the firmware's SMBIOS table needs root rights",
    "the firmware's SMBIOS table cannot be read",
};
// kUnreadable must stay the last enumerator, since the expected size is its value plus one.
static_assert(std::size(kReasons) == static_cast<size_t>(SmbiosTableUnavailable::kUnreadable) + 1,
              "a reason for every case");

}  // namespace

std::string_view SmbiosUnavailableReason(SmbiosTableUnavailable why) { return kReasons[static_cast<size_t>(why)]; }

}  // namespace korvane
