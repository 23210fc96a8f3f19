#pragma once
// A new message in the desktop's default mail program through xdg-email.

#include "app/mailer.h"
#include "app/program_runner.h"

namespace korvane {

// The arguments of xdg-email for the message: --subject, --body (the lines,
// each ended by a line feed) and one --attach per attachment.
std::vector<std::string> XdgEmailArguments(const MailMessage& message);

class XdgEmailMailer : public Mailer {
 public:
  explicit XdgEmailMailer(ProgramRunner& runner) : runner_(runner) {}
  void SendMail(const MailMessage& message) override;

 private:
  ProgramRunner& runner_;
};

}  // namespace korvane
