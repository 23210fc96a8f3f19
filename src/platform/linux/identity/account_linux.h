#pragma once
// The account the program runs as: its name, domain and administration rights.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace korvane {

struct UserAccount {
  std::string name;
  gid_t primary_group = 0;
};

// The user id's entry in the password database; absent when unknown.
std::optional<UserAccount> LookUpAccount(uid_t uid);

// The domain part of a directory account name ("user@example.com" gives
// "example.com", "CORP\user" gives "CORP"); absent for a plain local name.
std::optional<std::string> DomainOfUserName(std::string_view user_name);

// The groups that grant administration on Linux distributions.
inline constexpr std::string_view kAdminGroups[] = {"sudo", "wheel", "admin"};

// Whether the user is root or a member (in the group database or among the
// process's own groups) of one of the administration groups that exist here.
bool IsAdministratorAccount(uid_t uid, const std::optional<UserAccount>& account,
                            const std::vector<gid_t>& process_groups);

}  // namespace korvane
