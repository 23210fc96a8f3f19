/*
 * Lists a folder through ForEachDirectoryEntry and turns each raw entry into a FolderEntry, with
 * its name decoded from the locale's code set.
 */
#include "platform/linux/support/folder_entries_linux.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/linux/support/files_linux.h"
#include "text/code_set.h"

namespace korvane {

std::vector<FolderEntry> ReadFolderEntries(const std::string& folder) {
  std::vector<FolderEntry> entries;
  ForEachDirectoryEntry(folder, [&](int dir_fd, const dirent& entry) {
    bool regular = entry.d_type == DT_REG;
    // For a link, or where the file system gives no type, fstatat with flags 0 follows the link,
    // so a dangling link is not regular.
    if (entry.d_type == DT_LNK || entry.d_type == DT_UNKNOWN) {
      struct stat info {};
      regular = ::fstatat(dir_fd, entry.d_name, &info, 0) == 0 && S_ISREG(info.st_mode);
    }
    // File names are bytes in the locale's code set.
    entries.push_back(FolderEntry{CodeSet::DecodeLocaleText(entry.d_name), regular, entry.d_name[0] == '.'});
  });
  return entries;
}

}  // namespace korvane
