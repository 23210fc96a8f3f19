#pragma once
// A new message in the user's default mail program.

#include <string>
#include <vector>

namespace korvane {

struct MailMessage {
  std::string subject;
  std::vector<std::string> body;         // lines
  std::vector<std::string> attachments;  // full paths
  void Clear() { *this = MailMessage{}; }
};

class Mailer {
 public:
  virtual ~Mailer() = default;
  // Opens the mail program's new-message window with the message and returns
  // when the mail program gives control back. A user's cancellation is not an
  // error; a failure of the mail system or a missing attachment throws.
  virtual void SendMail(const MailMessage& message) = 0;
};

}  // namespace korvane
