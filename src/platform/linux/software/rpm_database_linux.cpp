#include "platform/linux/software/rpm_database_linux.h"

#include <sys/stat.h>

#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/linux/libs/dynamic_library_linux.h"
#include "platform/linux/libs/optional_libraries_linux.h"

namespace korvane {
namespace {

// The few entry points of librpm's C interface that are used, declared here
// by their documented signatures; handles are opaque.
using Handle = void*;
struct RpmLibrary {
  int (*read_config_files)(const char*, const char*) = nullptr;
  int (*push_macro)(Handle, const char*, const char*, const char*, int) = nullptr;
  int (*pop_macro)(Handle, const char*) = nullptr;
  int (*log_set_mask)(int) = nullptr;
  Handle (*ts_create)() = nullptr;
  Handle (*ts_free)(Handle) = nullptr;
  Handle (*ts_init_iterator)(Handle, int, const void*, size_t) = nullptr;
  Handle (*next_iterator)(Handle) = nullptr;
  Handle (*free_iterator)(Handle) = nullptr;
  const char* (*header_get_string)(Handle, int) = nullptr;
  uint64_t (*header_get_number)(Handle, int) = nullptr;
  int (*header_is_entry)(Handle, int) = nullptr;
  bool configured = false;
};

constexpr int kTagName = 1000;
constexpr int kTagVersion = 1001;
constexpr int kTagRelease = 1002;
constexpr int kTagEpoch = 1003;
constexpr int kTagArch = 1022;
constexpr int kIndexPackages = 0;  // iterate over every installed header
constexpr int kMacroLevelCommandLine = -7;
constexpr int kLogOnlyEmergencies = 1;  // RPMLOG_MASK(RPMLOG_EMERG): librpm stays quiet

// Loads librpm once per process; the library stays loaded, since it keeps
// global state of its own.
const RpmLibrary* LoadRpmLibrary() {
  static const std::unique_ptr<RpmLibrary> loaded = []() -> std::unique_ptr<RpmLibrary> {
    const std::unique_ptr<DynamicLibrary> library = DynamicLibrary::Open(kRpmSonames);
    if (!library) return nullptr;
    auto rpm = std::make_unique<RpmLibrary>();
    const bool complete =
        library->Bind("rpmReadConfigFiles", rpm->read_config_files) && library->Bind("rpmPushMacro", rpm->push_macro) &&
        library->Bind("rpmPopMacro", rpm->pop_macro) && library->Bind("rpmlogSetMask", rpm->log_set_mask) &&
        library->Bind("rpmtsCreate", rpm->ts_create) && library->Bind("rpmtsFree", rpm->ts_free) &&
        library->Bind("rpmtsInitIterator", rpm->ts_init_iterator) &&
        library->Bind("rpmdbNextIterator", rpm->next_iterator) &&
        library->Bind("rpmdbFreeIterator", rpm->free_iterator) &&
        library->Bind("headerGetString", rpm->header_get_string) &&
        library->Bind("headerGetNumber", rpm->header_get_number) &&
        library->Bind("headerIsEntry", rpm->header_is_entry);
    if (!complete) return nullptr;
    rpm->log_set_mask(kLogOnlyEmergencies);
    rpm->configured = rpm->read_config_files(nullptr, nullptr) == 0;
    return rpm;
  }();
  return loaded && loaded->configured ? loaded.get() : nullptr;
}

std::string HeaderText(const RpmLibrary& rpm, Handle header, int tag) {
  const char* text = rpm.header_get_string(header, tag);
  return text != nullptr ? text : "";
}

// Whether a folder holds an rpm database in one of librpm's formats (sqlite,
// Berkeley DB, ndb). An empty folder does not count: Debian's rpm package
// ships one, and librpm would create a database in it on opening.
bool HoldsDatabase(const std::string& folder) {
  for (const char* file : {"/rpmdb.sqlite", "/Packages", "/Packages.db"}) {
    struct stat info {};
    if (::stat((folder + file).c_str(), &info) == 0 && S_ISREG(info.st_mode)) return true;
  }
  return false;
}

// Where rpm-based distributions keep the system's database: the newer place
// first (Fedora 36 and later, openSUSE), then the classic one.
std::string SystemDatabaseFolder() {
  for (const char* folder : {"/usr/lib/sysimage/rpm", "/var/lib/rpm"}) {
    if (HoldsDatabase(folder)) return folder;
  }
  return "";
}

}  // namespace

std::vector<RpmPackage> ReadRpmPackages(const std::string& database_folder) {
  std::vector<RpmPackage> packages;
  const std::string folder = database_folder.empty() ? SystemDatabaseFolder() : database_folder;
  // Checked before librpm is loaded, so that systems without rpm pay nothing.
  if (folder.empty() || !HoldsDatabase(folder)) return packages;
  const RpmLibrary* rpm = LoadRpmLibrary();
  if (rpm == nullptr) return packages;
  // librpm's macros are global: one reader at a time.
  static std::mutex serial;
  const std::lock_guard<std::mutex> lock(serial);

  // The folder is always given: the configured default may be a macro that
  // runs a shell (Debian's "~/.rpmdb" one does).
  rpm->push_macro(nullptr, "_dbpath", nullptr, folder.c_str(), kMacroLevelCommandLine);
  Handle ts = rpm->ts_create();
  Handle iterator = ts != nullptr ? rpm->ts_init_iterator(ts, kIndexPackages, nullptr, 0) : nullptr;
  while (iterator != nullptr) {
    Handle header = rpm->next_iterator(iterator);
    if (header == nullptr) break;
    RpmPackage package{HeaderText(*rpm, header, kTagName), "", HeaderText(*rpm, header, kTagArch)};
    if (package.name.empty() || package.name == "gpg-pubkey") continue;  // imported signing keys, not software
    if (rpm->header_is_entry(header, kTagEpoch) != 0) {
      package.version = std::to_string(rpm->header_get_number(header, kTagEpoch)) + ":";
    }
    package.version += HeaderText(*rpm, header, kTagVersion) + "-" + HeaderText(*rpm, header, kTagRelease);
    packages.push_back(std::move(package));
  }
  if (iterator != nullptr) rpm->free_iterator(iterator);
  if (ts != nullptr) rpm->ts_free(ts);
  rpm->pop_macro(nullptr, "_dbpath");
  return packages;
}

}  // namespace korvane
