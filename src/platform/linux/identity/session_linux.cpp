/*
 * Decides from text and flags gathered elsewhere how the system was booted and whether the session
 * is remote; nothing here reads the system. IsRemoteSession asks the direct clues first and falls
 * back on IsRemoteDisplay.
 */
#include "platform/linux/identity/session_linux.h"

namespace korvane {

BootMode BootModeFromCommandLine(std::string_view command_line) {
  // Words the kernel hands to init that select single-user mode or the
  // rescue and emergency targets.
  static constexpr std::string_view kSafeWords[] = {"single",
                                                    "s",
                                                    "S",
                                                    "1",
                                                    "-s",
                                                    "rescue",
                                                    "emergency",
                                                    "-b",
                                                    "systemd.unit=rescue.target",
                                                    "systemd.unit=emergency.target",
                                                    "systemd.unit=rescue",
                                                    "systemd.unit=emergency"};
  while (!command_line.empty()) {
    const size_t start = command_line.find_first_not_of(" \t\n");
    if (start == std::string_view::npos) break;
    command_line.remove_prefix(start);
    const size_t end = command_line.find_first_of(" \t\n");
    // Whole words are compared, so "quiet s" selects safe mode while "splash" does not. For the
    // last word end is npos, and substr then takes all that remains.
    const std::string_view word = command_line.substr(0, end);
    for (std::string_view safe : kSafeWords) {
      if (word == safe) return BootMode::kSafeMode;
    }
    command_line = end == std::string_view::npos ? std::string_view() : command_line.substr(end);
  }
  return BootMode::kNormal;
}

bool IsRemoteDisplay(std::string_view display, std::string_view host_name) {
  // The last colon is the one before the display number: "[::1]:0" splits into "[::1]" and "0",
  // and the brackets come off next, leaving "::1".
  const size_t colon = display.rfind(':');
  if (colon == std::string_view::npos) return false;
  std::string_view host = display.substr(0, colon);
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  // Drops a protocol prefix: "tcp/pc:0" leaves "pc", and "/tmp/x:0" leaves "tmp/x".
  if (const size_t slash = host.find('/'); slash != std::string_view::npos) host = host.substr(slash + 1);
  if (host.empty() || host == "unix" || host == "localhost" || host == "127.0.0.1" || host == "::1") return false;
  // The display may carry a domain that the host name lacks: "pc.example.org" still counts as this
  // computer when host_name is "pc".
  return host != host_name && host.substr(0, host.find('.')) != host_name;
}

bool IsRemoteSession(const SessionClues& clues) {
  // An unset login_remote counts as no clue, not as proof of a local session.
  if (clues.ssh || clues.login_remote.value_or(false)) return true;
  return IsRemoteDisplay(clues.display, clues.host_name);
}

bool IsSafeSessionId(std::string_view id) {
  // The id becomes a file name, so it must be one path component: with '/' and '.' refused below,
  // it cannot lead to another directory.
  if (id.empty() || id.size() > 64) return false;
  for (char c : id) {
    const bool plain =
        (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-';
    if (!plain) return false;
  }
  return true;
}

}  // namespace korvane
