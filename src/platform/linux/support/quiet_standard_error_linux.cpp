/*
 * Counts the living objects under one mutex: the first points descriptor 2 at /dev/null and keeps
 * a duplicate of the old one, and the last puts that duplicate back.
 */
#include "platform/linux/support/quiet_standard_error_linux.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>

namespace korvane {
namespace {

std::mutex g_mutex;
int g_users = 0;
int g_saved = -1;  // descriptor 2 as it was, while silenced

}  // namespace

StandardErrorSilenced::StandardErrorSilenced() {
  const std::lock_guard<std::mutex> lock(g_mutex);
  if (g_users++ > 0) return;
  std::fflush(stderr);
  const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null < 0) return;
  // Asking for 3 or higher keeps the duplicate off the standard descriptors, even when one of them
  // is closed.
  g_saved = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  if (g_saved >= 0 && ::dup2(null, STDERR_FILENO) < 0) {
    ::close(g_saved);
    g_saved = -1;
  }
  ::close(null);
}

StandardErrorSilenced::~StandardErrorSilenced() {
  const std::lock_guard<std::mutex> lock(g_mutex);
  if (--g_users > 0 || g_saved < 0) return;
  // Text still buffered must leave before descriptor 2 is restored, or it would appear there after
  // all.
  std::fflush(stderr);
  ::dup2(g_saved, STDERR_FILENO);
  ::close(g_saved);
  g_saved = -1;
}

}  // namespace korvane
