#pragma once
// Optional native libraries are opened at the moment a value needs them, so
// that a report on a machine without a display, a print server or a desktop
// does not load them at all, and a library that is not installed only leaves
// its values unknown.
//
// A library's functions are gathered in a table whose members have the types
// of the library's own declarations:
//
//   #define MY_FUNCTIONS(F) F(fooOpen) F(fooClose)
//   KORVANE_LIBRARY_TABLE(FooLibrary, MY_FUNCTIONS)
//   const FooLibrary* foo = OnceLoaded<FooLibrary, kFooSonames>();
//   if (foo != nullptr) foo->fooOpen(...);
//
// The sonames of every optional library are listed in
// optional_libraries_linux.h.

#include <memory>
#include <span>

namespace korvane {

class DynamicLibrary {
 public:
  // The first of the names that loads; nullptr when none does. A loaded
  // library stays in the process: several keep global state that does not
  // survive unloading.
  static std::unique_ptr<DynamicLibrary> Open(std::span<const char* const> sonames);

  // The address of a symbol, nullptr when the library lacks it.
  void* Symbol(const char* name) const;

  template <typename Function>
  bool Bind(const char* name, Function& function) const {
    function = reinterpret_cast<Function>(Symbol(name));
    return function != nullptr;
  }

 private:
  explicit DynamicLibrary(void* handle) : handle_(handle) {}
  void* handle_;
};

// A table whose every function was found, or nullptr.
template <typename Table>
std::unique_ptr<Table> LoadLibraryTable(std::span<const char* const> sonames) {
  const std::unique_ptr<DynamicLibrary> library = DynamicLibrary::Open(sonames);
  if (!library) return nullptr;
  auto table = std::make_unique<Table>();
  if (!table->BindAll(*library)) return nullptr;
  return table;
}

// The table of a library, loaded on the first call and kept for the whole
// process; nullptr when the library or one of its functions is missing.
template <typename Table, const auto& kSonames>
const Table* OnceLoaded() {
  static const Table* const table = LoadLibraryTable<Table>(kSonames).release();
  return table;
}

}  // namespace korvane

#define KORVANE_LIBRARY_MEMBER(name) decltype(&::name) name = nullptr;
#define KORVANE_LIBRARY_BIND(name) complete = library.Bind(#name, name) && complete;

// A struct with one typed pointer per function of the list and BindAll,
// which fills them from a loaded library.
#define KORVANE_LIBRARY_TABLE(Table, FUNCTIONS)              \
  struct Table {                                             \
    FUNCTIONS(KORVANE_LIBRARY_MEMBER)                        \
    bool BindAll(const ::korvane::DynamicLibrary& library) { \
      bool complete = true;                                  \
      FUNCTIONS(KORVANE_LIBRARY_BIND)                        \
      return complete;                                       \
    }                                                        \
  };
