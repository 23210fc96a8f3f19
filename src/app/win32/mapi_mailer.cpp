#include "app/win32/mapi_mailer.h"

#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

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
  const std::wstring wide = Utf8ToWide(utf8);
  if (wide.empty()) return {};
  BOOL lossy = FALSE;
  const int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()),
                                       nullptr, 0, nullptr, &lossy);
  std::string ansi(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()), ansi.data(), size,
                      nullptr, &lossy);
  if (lossy) throw std::runtime_error("The mail program cannot take the text \"" + utf8 + "\"");
  return ansi;
}

std::string FileNamePart(const std::string& path) {
  const size_t slash = path.find_last_of("\\/:");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// MAPI32.DLL, loaded for one mail.
class MapiLibrary {
 public:
  MapiLibrary() : module_(LoadLibraryW(L"MAPI32.DLL")) {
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

 private:
  HMODULE module_;
};

}  // namespace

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
  std::string subject = ToAnsi(message.subject);
  std::string body;
  for (const std::string& line : message.body) body += ToAnsi(line) + "\r\n";
  std::vector<std::string> paths;
  std::vector<std::string> names;
  for (const std::string& path : message.attachments) {
    paths.push_back(ToAnsi(path));
    names.push_back(ToAnsi(FileNamePart(path)));
  }
  std::vector<MapiFileDesc> files(paths.size());
  for (size_t i = 0; i < files.size(); ++i) {
    files[i].nPosition = static_cast<ULONG>(-1);  // not placed in the body
    files[i].lpszPathName = paths[i].data();
    files[i].lpszFileName = names[i].data();
  }
  MapiMessage mail{};
  mail.lpszSubject = subject.data();
  mail.lpszNoteText = body.data();
  mail.nFileCount = static_cast<ULONG>(files.size());
  mail.lpFiles = files.empty() ? nullptr : files.data();

  std::optional<MapiLibrary> library;
  LPMAPISENDMAIL send = send_;
  if (send == nullptr) send = library.emplace().SendMail();
  const ULONG result =
      send(0, reinterpret_cast<ULONG_PTR>(owner_), &mail, MAPI_LOGON_UI | MAPI_NEW_SESSION | MAPI_DIALOG, 0);
  if (result != SUCCESS_SUCCESS && result != MAPI_USER_ABORT) throw std::runtime_error(MapiErrorText(result));
}

}  // namespace korvane::win32
