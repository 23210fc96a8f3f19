/*
 * Hands a mail to Simple MAPI, through either the wide or the ANSI call. SendMail first checks
 * that the attachments exist, then picks a call: one given to the constructor, else the wide one
 * of MAPI32.DLL, else the ANSI one. Both go through the template SendThrough, which converts the
 * texts, builds the structures that point to them and makes the call. The result code comes back
 * to SendMail, which turns failures into exceptions with MapiErrorText.
 */
#include "app/win32/mapi_mailer.h"

#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

#include "text/code_page_windows.h"
#include "text/wide_text.h"

namespace korvane::win32 {
namespace {

const std::map<ULONG, const char*> kMapiErrors = {
    {MAPI_E_FAILURE, "the mail program reported a failure"},
    {MAPI_E_LOGON_FAILURE, "the logon to the mail system failed"},
    {MAPI_E_DISK_FULL, "the disk is full"},
    {MAPI_E_INSUFFICIENT_MEMORY, "there is not enough memory"},
    {MAPI_E_ACCESS_DENIED, "access was denied"},
    {MAPI_E_TOO_MANY_SESSIONS, "too many mail sessions are open"},
    {MAPI_E_TOO_MANY_FILES, "too many files are attached"},
    {MAPI_E_TOO_MANY_RECIPIENTS, "there are too many recipients"},
    {MAPI_E_ATTACHMENT_NOT_FOUND, "the attachment was not found"},
    {MAPI_E_ATTACHMENT_OPEN_FAILURE, "the attachment could not be opened"},
    {MAPI_E_ATTACHMENT_WRITE_FAILURE, "the attachment could not be written"},
    {MAPI_E_UNKNOWN_RECIPIENT, "a recipient is unknown"},
    {MAPI_E_BAD_RECIPTYPE, "a recipient type is wrong"},
    {MAPI_E_INVALID_MESSAGE, "the message is invalid"},
    {MAPI_E_TEXT_TOO_LARGE, "the text is too large"},
    {MAPI_E_INVALID_SESSION, "the mail session is invalid"},
    {MAPI_E_TYPE_NOT_SUPPORTED, "the type is not supported"},
    {MAPI_E_AMBIGUOUS_RECIPIENT, "a recipient is ambiguous"},
    {MAPI_E_MESSAGE_IN_USE, "the message is in use"},
    {MAPI_E_NETWORK_FAILURE, "the network failed"},
    {MAPI_E_INVALID_EDITFIELDS, "the edit fields are invalid"},
    {MAPI_E_INVALID_RECIPS, "the recipients are invalid"},
    {MAPI_E_NOT_SUPPORTED, "the mail program does not support this request"},
};

// The text in the ANSI code page; a character the code page lacks would
// reach the mail program as a different text (or path), so it is an error.
std::string ToAnsi(const std::string& utf8) {
  const CodePageText ansi = WideToCodePage(Utf8ToWide(utf8), CP_ACP);
  if (ansi.lossy || ansi.failed) throw std::runtime_error("The mail program cannot take the text \"" + utf8 + "\"");
  return ansi.bytes;
}

// Cuts after the last separator or drive colon: "C:\Reports\pc.txt" and "C:pc.txt" both give
// "pc.txt", and a path without any of them is returned whole.
std::string FileNamePart(const std::string& path) {
  const size_t slash = path.find_last_of("\\/:");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// MAPI32.DLL, loaded for one mail.
class MapiLibrary {
 public:
  MapiLibrary() : module_(LoadLibraryW(L"MAPI32.DLL")) {
    // Throwing here means the destructor does not run, so FreeLibrary gets only a loaded module.
    if (module_ == nullptr) throw std::runtime_error("No mail program is installed: MAPI32.DLL cannot be loaded");
  }
  MapiLibrary(const MapiLibrary&) = delete;
  MapiLibrary& operator=(const MapiLibrary&) = delete;
  ~MapiLibrary() { FreeLibrary(module_); }
  LPMAPISENDMAIL SendMail() const {
    auto* send = reinterpret_cast<LPMAPISENDMAIL>(reinterpret_cast<void*>(GetProcAddress(module_, "MAPISendMail")));
    if (send == nullptr) throw std::runtime_error("The mail program offers no MAPISendMail");
    return send;
  }
  // Null where the mail program has no wide-text call.
  WideMapiSendMail SendMailWide() const {
    return reinterpret_cast<WideMapiSendMail>(reinterpret_cast<void*>(GetProcAddress(module_, "MAPISendMailW")));
  }

 private:
  HMODULE module_;
};

constexpr FLAGS kSendFlags = MAPI_LOGON_UI | MAPI_NEW_SESSION | MAPI_DIALOG;

// One mail through the ANSI or the wide call: Message and File are that
// call's structures, `convert` turns program text into its texts.
template <typename Message, typename File, typename Send, typename Convert>
ULONG SendThrough(Send send, HWND owner, const MailMessage& message, Convert convert) {
  // The strings made here own the texts, and the structures only point into them, so they must
  // live until send returns.
  auto subject = convert(message.subject);
  decltype(subject) body;
  for (const std::string& line : message.body) body += convert(line + "\r\n");
  std::vector<decltype(subject)> paths;
  std::vector<decltype(subject)> names;
  for (const std::string& path : message.attachments) {
    paths.push_back(convert(path));
    names.push_back(convert(FileNamePart(path)));
  }
  // Pointers are taken only now that both vectors are complete: a push_back that reallocates could
  // move a short string's characters. The fields not set below stay zero.
  std::vector<File> files(paths.size());
  for (size_t i = 0; i < files.size(); ++i) {
    files[i].nPosition = static_cast<ULONG>(-1);  // not placed in the body
    files[i].lpszPathName = paths[i].data();
    files[i].lpszFileName = names[i].data();
  }
  // Zeroed, so the mail starts with no recipients and no originator; the user can add an address
  // in the dialog.
  Message mail{};
  mail.lpszSubject = subject.data();
  mail.lpszNoteText = body.data();
  mail.nFileCount = static_cast<ULONG>(files.size());
  mail.lpFiles = files.empty() ? nullptr : files.data();
  return send(0, reinterpret_cast<ULONG_PTR>(owner), &mail, kSendFlags, 0);
}

}  // namespace

// An unlisted code still shows its number; MAPI_E_FAILURE, which is 2, gives "The mail could not
// be made: the mail program reported a failure (MAPI error 2)".
std::string MapiErrorText(ULONG code) {
  const auto found = kMapiErrors.find(code);
  const std::string meaning = found != kMapiErrors.end() ? found->second : "unknown error";
  return "The mail could not be made: " + meaning + " (MAPI error " + std::to_string(code) + ")";
}

void SimpleMapiMailer::SendMail(const MailMessage& message) {
  for (const std::string& path : message.attachments) {
    if (GetFileAttributesW(Utf8ToWide(path).c_str()) == INVALID_FILE_ATTRIBUTES) {
      throw std::runtime_error("The attachment \"" + path + "\" does not exist");
    }
  }
  const auto wide = [this, &message](WideMapiSendMail send) {
    return SendThrough<WideMapiMessage, WideMapiFile>(send, owner_, message, Utf8ToWide);
  };
  const auto ansi = [this, &message](LPMAPISENDMAIL send) {
    return SendThrough<MapiMessage, MapiFileDesc>(send, owner_, message, ToAnsi);
  };
  // Declared outside the branches because the function pointers lead into the DLL, which must stay
  // loaded until the call has returned. It stays empty when a given call is used, and is freed on
  // return or on an exception.
  std::optional<MapiLibrary> library;
  ULONG result = 0;
  // A given wide call wins over a given ANSI one.
  if (send_wide_ != nullptr) {
    result = wide(send_wide_);
  } else if (send_ != nullptr) {
    result = ansi(send_);
  } else if (const WideMapiSendMail send_wide = library.emplace().SendMailWide(); send_wide != nullptr) {
    result = wide(send_wide);
  } else {
    // The condition above has already loaded the library, even though it found no wide call.
    result = ansi(library->SendMail());
  }
  if (result != SUCCESS_SUCCESS && result != MAPI_USER_ABORT) throw std::runtime_error(MapiErrorText(result));
}

}  // namespace korvane::win32
