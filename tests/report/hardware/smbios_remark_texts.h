#pragma once
// The remarks a user reads when the hardware sections are empty, word for
// word: the tests compare with these, not with the program's own constants,
// so that a changed text cannot pass unseen.

namespace korvane::testing {

inline constexpr char kNeedsRootRemark[] =
    "The hardware sections (SMBIOS) are empty: reading the firmware's SMBIOS table needs root rights. "
    "Run korvane as root (for example with sudo) to include them.";
inline constexpr char kNoTableRemark[] =
    "The hardware sections (SMBIOS) are empty: this machine exposes no SMBIOS table.";

}  // namespace korvane::testing
