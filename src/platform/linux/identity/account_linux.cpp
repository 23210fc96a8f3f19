/*
 * Answers who a user id is and whether that user may administer the machine, from the password and
 * group databases. LookUpAccount supplies the name and primary group, which IsAdministratorAccount
 * expands into the full group list and compares by id with the groups named in kAdminGroups. The
 * lookups use the reentrant calls with buffers that grow on demand.
 */
#include "platform/linux/identity/account_linux.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace korvane {
namespace {

// Buffer size the password and group lookups ask for, with a floor.
size_t LookupBufferSize(int name) {
  // sysconf gives -1 when the system states no size; 16384 is then the start, and callers grow it.
  const long size = sysconf(name);
  return size > 0 ? static_cast<size_t>(size) : 16384;
}

std::optional<gid_t> LookUpGroupId(std::string_view name) {
  std::vector<char> buffer(LookupBufferSize(_SC_GETGR_R_SIZE_MAX));
  group entry{};
  group* found = nullptr;
  const std::string group_name(name);
  // ERANGE means the entry did not fit. Doubling stops once the buffer reaches 4 MiB, so a lookup
  // that still does not fit ends as not found.
  while (getgrnam_r(group_name.c_str(), &entry, buffer.data(), buffer.size(), &found) == ERANGE &&
         buffer.size() < (1u << 22)) {
    buffer.resize(buffer.size() * 2);
  }
  if (found == nullptr) return std::nullopt;
  return found->gr_gid;
}

// Every group of the user in the group database, the primary one included.
std::vector<gid_t> UserGroups(const std::string& user_name, gid_t primary_group) {
  int count = 32;
  std::vector<gid_t> groups(static_cast<size_t>(count));
  // When the array is too small, getgrouplist fails and sets count to the number needed, which
  // sizes the next try.
  while (getgrouplist(user_name.c_str(), primary_group, groups.data(), &count) < 0) {
    if (count <= static_cast<int>(groups.size())) return {primary_group};  // failed for another reason
    groups.resize(static_cast<size_t>(count));
  }
  // On success count is the number of groups found, so the unused tail, whose zeros would read as
  // root's group, is cut off.
  groups.resize(static_cast<size_t>(count));
  return groups;
}

}  // namespace

std::optional<UserAccount> LookUpAccount(uid_t uid) {
  std::vector<char> buffer(LookupBufferSize(_SC_GETPW_R_SIZE_MAX));
  passwd entry{};
  passwd* found = nullptr;
  while (getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == ERANGE && buffer.size() < (1u << 22)) {
    buffer.resize(buffer.size() * 2);
  }
  if (found == nullptr || found->pw_name == nullptr || found->pw_name[0] == '\0') return std::nullopt;
  return UserAccount{found->pw_name, found->pw_gid};
}

std::optional<std::string> DomainOfUserName(std::string_view user_name) {
  // The last '@' decides and is tried before the backslash. Nothing after it, as in "user@", does
  // not count as a domain, nor does an empty part before a backslash.
  if (const size_t at = user_name.rfind('@'); at != std::string_view::npos && at + 1 < user_name.size()) {
    return std::string(user_name.substr(at + 1));
  }
  if (const size_t slash = user_name.find('\\'); slash != std::string_view::npos && slash > 0) {
    return std::string(user_name.substr(0, slash));
  }
  return std::nullopt;
}

bool IsAdministratorAccount(uid_t uid, const std::optional<UserAccount>& account,
                            const std::vector<gid_t>& process_groups) {
  if (uid == 0) return true;
  // Both lists count: the process may hold groups the database does not list, and the database may
  // list groups added since login.
  std::vector<gid_t> groups = process_groups;
  if (account) {
    const std::vector<gid_t> listed = UserGroups(account->name, account->primary_group);
    groups.insert(groups.end(), listed.begin(), listed.end());
  }
  for (std::string_view name : kAdminGroups) {
    const std::optional<gid_t> admin = LookUpGroupId(name);
    // A name with no group on this system is skipped.
    if (admin && std::find(groups.begin(), groups.end(), *admin) != groups.end()) return true;
  }
  return false;
}

}  // namespace korvane
