#pragma once
// The workgroup a Linux computer belongs to: Samba's, else the NIS domain.

#include <string>
#include <string_view>

namespace korvane {

// The "workgroup" parameter of the [global] section of an smb.conf text;
// empty when it is not set.
std::string SambaWorkgroup(std::string_view smb_conf);

// The NIS domain name as getdomainname() gives it; "(none)" means unset.
std::string NisDomainOrEmpty(std::string_view nis_domain);

}  // namespace korvane
