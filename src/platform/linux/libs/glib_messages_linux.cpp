#include "platform/linux/libs/glib_messages_linux.h"

#include <dlfcn.h>

#include <mutex>

namespace korvane {
namespace {

// GLib's log writer interface, declared here so that this file needs GLib
// neither at build time nor loaded: GLogWriterOutput (*)(GLogLevelFlags,
// const GLogField*, gsize, gpointer), where G_LOG_WRITER_HANDLED is 1.
using LogWriter = int (*)(int, const void*, unsigned long, void*);
using SetLogWriter = void (*)(LogWriter, void*, void (*)(void*));

int DropMessage(int, const void*, unsigned long, void*) { return 1; }

}  // namespace

void KeepGlibMessagesOffStandardError() {
  static std::once_flag once;
  std::call_once(once, [] {
    // Only a GLib that is already in the process: RTLD_NOLOAD loads nothing.
    void* glib = dlopen("libglib-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
    if (glib == nullptr) return;
    // GLib allows one writer per process, set before its first message.
    if (auto set = reinterpret_cast<SetLogWriter>(dlsym(glib, "g_log_set_writer_func")))
      set(DropMessage, nullptr, nullptr);
    dlclose(glib);
  });
}

}  // namespace korvane
