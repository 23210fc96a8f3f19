/*
 * Keeps a small fixed table of file names that a signal handler unlinks when the process is told
 * to stop. RemoveOnSignal fills a slot and installs the handlers with the first name; KeepOnSignal
 * frees the slot and puts the former handlers back with the last. Both change the table under a
 * mutex with the signals blocked in their thread. The handler takes no lock and relies on the used
 * marks alone.
 */
#include "report/output/removal_on_signal.h"

#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <iterator>
#include <mutex>

namespace korvane {
namespace {

constexpr int kCleanupSignals[] = {SIGTERM, SIGINT, SIGHUP};
constexpr int kCleanupSlots = 8;
constexpr size_t kCleanupPathSize = 4096;

// Read by the signal handler: a slot's path is complete before it is marked
// used, and unmarked before it changes.
char g_cleanup_paths[kCleanupSlots][kCleanupPathSize];
volatile sig_atomic_t g_cleanup_used[kCleanupSlots];
// Entry i here and in g_handler_installed belongs to kCleanupSignals[i].
struct sigaction g_previous_actions[std::size(kCleanupSignals)];
bool g_handler_installed[std::size(kCleanupSignals)];
std::mutex g_cleanup_mutex;

void RemoveTemporariesAndRaise(int signal_number) {
  // The interrupted code may be about to read errno, so the calls made here must not change it.
  const int saved_errno = errno;
  for (int i = 0; i < kCleanupSlots; ++i) {
    if (g_cleanup_used[i] != 0) ::unlink(g_cleanup_paths[i]);
  }
  for (size_t i = 0; i < std::size(kCleanupSignals); ++i) {
    // The former action must be back before the raise, or the signal would come to this handler
    // again.
    if (kCleanupSignals[i] == signal_number) ::sigaction(signal_number, &g_previous_actions[i], nullptr);
  }
  // Delivered as before once this handler returns: the program ends (or the
  // handler it had runs).
  ::raise(signal_number);
  errno = saved_errno;
}

// Keeps the cleanup signals away from this thread while the list changes.
class CleanupSignalsBlocked {
 public:
  CleanupSignalsBlocked() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal_number : kCleanupSignals) sigaddset(&set, signal_number);
    pthread_sigmask(SIG_BLOCK, &set, &previous_);
  }
  ~CleanupSignalsBlocked() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  CleanupSignalsBlocked(const CleanupSignalsBlocked&) = delete;
  CleanupSignalsBlocked& operator=(const CleanupSignalsBlocked&) = delete;

 private:
  sigset_t previous_{};
};

bool AnyCleanupSlotUsed() {
  for (const volatile sig_atomic_t& used : g_cleanup_used) {
    if (used != 0) return true;
  }
  return false;
}

// A signal the program ignores (nohup) stays ignored.
void InstallCleanupHandlers() {
  struct sigaction action {};
  action.sa_handler = RemoveTemporariesAndRaise;
  sigemptyset(&action.sa_mask);
  // All the cleanup signals wait while the handler runs, so a second one cannot interrupt the
  // removal.
  for (int signal_number : kCleanupSignals) sigaddset(&action.sa_mask, signal_number);
  for (size_t i = 0; i < std::size(kCleanupSignals); ++i) {
    g_handler_installed[i] = false;
    if (::sigaction(kCleanupSignals[i], nullptr, &g_previous_actions[i]) != 0) continue;
    if (g_previous_actions[i].sa_handler == SIG_IGN) continue;
    g_handler_installed[i] = ::sigaction(kCleanupSignals[i], &action, nullptr) == 0;
  }
}

void RestorePreviousHandlers() {
  for (size_t i = 0; i < std::size(kCleanupSignals); ++i) {
    // Only handlers installed here are replaced; an ignored signal was never changed.
    if (g_handler_installed[i]) ::sigaction(kCleanupSignals[i], &g_previous_actions[i], nullptr);
    g_handler_installed[i] = false;
  }
}

}  // namespace

int RemoveOnSignal(const std::string& path) {
  // A path of exactly the slot size is refused too, as the closing zero needs a byte: 4095 is the
  // longest that fits.
  if (path.size() >= kCleanupPathSize) return -1;
  const CleanupSignalsBlocked blocked;
  const std::lock_guard<std::mutex> lock(g_cleanup_mutex);
  for (int i = 0; i < kCleanupSlots; ++i) {
    if (g_cleanup_used[i] != 0) continue;
    // Must run before the slot is marked: with a slot in use, the test would see a name and
    // install nothing.
    if (!AnyCleanupSlotUsed()) InstallCleanupHandlers();
    std::memcpy(g_cleanup_paths[i], path.c_str(), path.size() + 1);
    // Marked last, since a handler running in another thread may read the slot at once.
    g_cleanup_used[i] = 1;
    return i;
  }
  return -1;
}

void KeepOnSignal(int& slot) {
  if (slot < 0) return;
  const CleanupSignalsBlocked blocked;
  const std::lock_guard<std::mutex> lock(g_cleanup_mutex);
  g_cleanup_used[slot] = 0;
  slot = -1;
  if (!AnyCleanupSlotUsed()) RestorePreviousHandlers();
}

}  // namespace korvane
