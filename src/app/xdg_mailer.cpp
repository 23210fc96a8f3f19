/*
 * Makes a mail by running xdg-email. SendMail checks the attachments, has XdgEmailArguments turn
 * the message into an argument list, runs the program and reports a failed start or a nonzero exit
 * status as an exception, with FailureText giving the reason for the status.
 */
#include "app/xdg_mailer.h"

#include <filesystem>
#include <stdexcept>

namespace korvane {
namespace {

struct ExitStatusText {
  int status;
  const char* text;
};

// xdg-email's documented exit statuses. It has none for a message the user
// discards: that ends with status 0 like a sent one.
constexpr ExitStatusText kXdgEmailFailures[] = {
    {1, "the mail request was not understood"},     {2, "the file to attach does not exist"},
    {3, "no mail program is set up for this user"}, {4, "the mail program reported an error"},
    {5, "the file to attach cannot be read"},
};

std::string FailureText(int status) {
  for (const ExitStatusText& entry : kXdgEmailFailures) {
    if (entry.status == status) return entry.text;
  }
  // A status outside the table is named by its number, as in "xdg-email ended with status 9".
  return "xdg-email ended with status " + std::to_string(status);
}

}  // namespace

std::vector<std::string> XdgEmailArguments(const MailMessage& message) {
  std::vector<std::string> args;
  // An empty subject leaves out its option altogether, as does a body without lines.
  if (!message.subject.empty()) args.insert(args.end(), {"--subject", message.subject});
  if (!message.body.empty()) {
    std::string body;
    for (const std::string& line : message.body) body += line + "\n";
    args.insert(args.end(), {"--body", body});
  }
  for (const std::string& path : message.attachments) args.insert(args.end(), {"--attach", path});
  return args;
}

void XdgEmailMailer::SendMail(const MailMessage& message) {
  for (const std::string& path : message.attachments) {
    std::error_code ec;
    // A directory is refused too. With the error code given, a path that cannot be examined also
    // counts as missing instead of raising a filesystem error.
    if (!std::filesystem::is_regular_file(path, ec)) {
      throw std::runtime_error("The file to attach does not exist: " + path);
    }
  }
  int status = 0;
  try {
    status = runner_.Run("xdg-email", XdgEmailArguments(message));
  } catch (const ProgramStartError& e) {
    throw std::runtime_error(std::string("The mail program could not be started: ") + e.what());
  }
  if (status != 0) throw std::runtime_error("The mail message could not be created: " + FailureText(status));
}

}  // namespace korvane
