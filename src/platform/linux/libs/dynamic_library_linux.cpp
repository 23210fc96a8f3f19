/*
 * Wraps dlopen and dlsym; the handle is not closed when the wrapper is destroyed, so symbol
 * addresses stay valid.
 */
#include "platform/linux/libs/dynamic_library_linux.h"

#include <dlfcn.h>

namespace korvane {

std::unique_ptr<DynamicLibrary> DynamicLibrary::Open(std::span<const char* const> sonames) {
  for (const char* soname : sonames) {
    // RTLD_NOW makes unresolved functions fail here, letting the next soname be tried.
    if (void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL))
      return std::unique_ptr<DynamicLibrary>(new DynamicLibrary(handle));
  }
  return nullptr;
}

void* DynamicLibrary::Symbol(const char* name) const { return dlsym(handle_, name); }

}  // namespace korvane
