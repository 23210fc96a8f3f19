#pragma once
// The operating system's names for itself: the os-release file and the
// kernel's uname.

#include <string>
#include <string_view>

#include "platform/identity.h"
#include "platform/linux/identity/kernel_release_linux.h"

namespace korvane {

// The os-release text below `root` ("" for the running system):
// etc/os-release, else usr/lib/os-release (where distributions keep it and
// /etc only links to it); empty when neither can be read.
std::string ReadOsRelease(const std::string& root = "");

// ID, VERSION_ID and PRETTY_NAME of an os-release text (shell quoting, as
// the format has it) and the kernel's release, version and machine.
OsIdentity OsIdentityOf(std::string_view os_release, const KernelInfo& kernel);

}  // namespace korvane
