#pragma once
// A new message in the default mail program through Simple MAPI.

#include <windows.h>
#include <mapi.h>

#include <string>

#include "app/mailer.h"

namespace korvane::win32 {

// The meaning of a Simple MAPI result code, for the error box.
std::string MapiErrorText(ULONG code);

class SimpleMapiMailer : public Mailer {
 public:
  // send is the MAPISendMail to call; left empty, the one of MAPI32.DLL,
  // loaded for each mail and freed after it.
  explicit SimpleMapiMailer(HWND owner, LPMAPISENDMAIL send = nullptr) : owner_(owner), send_(send) {}

  // MAPISendMail with MAPI_LOGON_UI | MAPI_NEW_SESSION | MAPI_DIALOG, owned by
  // the window: no recipients, the subject, the body lines each ended by
  // CR LF, and the attachments under their file names. Texts go in the ANSI
  // code page. A user's cancellation returns normally; a missing attachment
  // throws before the call, any other failure after it.
  void SendMail(const MailMessage& message) override;

 private:
  HWND owner_;
  LPMAPISENDMAIL send_;
};

}  // namespace korvane::win32
