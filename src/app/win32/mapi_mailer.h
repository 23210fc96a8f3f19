#pragma once
// A new message in the default mail program through Simple MAPI.

#include <windows.h>
#include <mapi.h>

#include <string>

#include "app/mailer.h"

namespace korvane::win32 {

// The meaning of a Simple MAPI result code, for the error box.
std::string MapiErrorText(ULONG code);

// The wide-text message of MAPISendMailW (Windows 8 on), laid out as the
// ANSI one with UTF-16 texts; mingw's mapi.h has only the ANSI one.
struct WideMapiFile {
  ULONG ulReserved;
  ULONG flFlags;
  ULONG nPosition;
  PWSTR lpszPathName;
  PWSTR lpszFileName;
  PVOID lpFileType;
};
struct WideMapiRecipient {
  ULONG ulReserved;
  ULONG ulRecipClass;
  PWSTR lpszName;
  PWSTR lpszAddress;
  ULONG ulEIDSize;
  PVOID lpEntryID;
};
struct WideMapiMessage {
  ULONG ulReserved;
  PWSTR lpszSubject;
  PWSTR lpszNoteText;
  PWSTR lpszMessageType;
  PWSTR lpszDateReceived;
  PWSTR lpszConversationID;
  FLAGS flFlags;
  WideMapiRecipient* lpOriginator;
  ULONG nRecipCount;
  WideMapiRecipient* lpRecips;
  ULONG nFileCount;
  WideMapiFile* lpFiles;
};
using WideMapiSendMail = ULONG(WINAPI*)(LHANDLE, ULONG_PTR, WideMapiMessage*, FLAGS, ULONG);

class SimpleMapiMailer : public Mailer {
 public:
  // The calls to make; left empty, those of MAPI32.DLL, loaded for each mail
  // and freed after it. With only `send` given, only the ANSI call is made.
  explicit SimpleMapiMailer(HWND owner, LPMAPISENDMAIL send = nullptr, WideMapiSendMail send_wide = nullptr)
      : owner_(owner), send_(send), send_wide_(send_wide) {}

  // MAPISendMailW, or MAPISendMail where the mail program lacks it, with
  // MAPI_LOGON_UI | MAPI_NEW_SESSION | MAPI_DIALOG, owned by the window: no
  // recipients, the subject, the body lines each ended by CR LF, and the
  // attachments under their file names. The ANSI call gets its texts in the
  // ANSI code page (UTF-8 where that is the system's). A user's cancellation
  // returns normally; a missing attachment throws before the call, any other
  // failure after it.
  void SendMail(const MailMessage& message) override;

 private:
  HWND owner_;
  LPMAPISENDMAIL send_;
  WideMapiSendMail send_wide_;
};

}  // namespace korvane::win32
