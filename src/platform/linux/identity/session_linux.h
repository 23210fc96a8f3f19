#pragma once
// How the system was booted and where the user's session comes from.

#include <optional>
#include <string>
#include <string_view>

#include "platform/identity.h"

namespace korvane {

// SafeMode when the kernel command line asks for single-user mode or the
// rescue or emergency target, Normal otherwise.
BootMode BootModeFromCommandLine(std::string_view command_line);

// Whether an X display name ("host:0.0") names a display of another host.
bool IsRemoteDisplay(std::string_view display, std::string_view host_name);

// What decides whether the session is remote, gathered from the environment
// and the login manager.
struct SessionClues {
  bool ssh = false;                  // SSH_CONNECTION, SSH_CLIENT or SSH_TTY set
  std::string display;               // DISPLAY
  std::string host_name;             // this computer's name
  std::optional<bool> login_remote;  // the login manager's REMOTE mark
};
bool IsRemoteSession(const SessionClues& clues);

// The login manager's record of a session lives in
// /run/systemd/sessions/<id>; only plain names are accepted as id.
bool IsSafeSessionId(std::string_view id);

}  // namespace korvane
