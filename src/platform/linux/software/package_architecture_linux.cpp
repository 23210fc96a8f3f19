/*
 * Tells whether a package architecture name stands for 32-bit code by an exact, case-sensitive
 * search of one table that dpkg and rpm names share. A name that is not listed, the empty one
 * included, counts as not 32-bit.
 */
#include "platform/linux/software/package_architecture_linux.h"

#include <algorithm>
#include <iterator>

namespace korvane {
namespace {

constexpr std::string_view k32BitArchitectures[] = {
    // dpkg
    "i386",
    "armhf",
    "armel",
    "mipsel",
    "mips",
    "powerpc",
    "hppa",
    "m68k",
    "sh4",
    "x32",
    "hurd-i386",
    "kfreebsd-i386",
    // rpm
    "i486",
    "i586",
    "i686",
    "athlon",
    "geode",
    "pentium3",
    "pentium4",
    "armv5tel",
    "armv6l",
    "armv6hl",
    "armv7l",
    "armv7hl",
    "armv7hnl",
    "ppc",
    "s390",
};

}  // namespace

bool Is32BitPackageArchitecture(std::string_view architecture) {
  return std::find(std::begin(k32BitArchitectures), std::end(k32BitArchitectures), architecture) !=
         std::end(k32BitArchitectures);
}

}  // namespace korvane
