// The Simple MAPI request of a new mail, seen by a stand-in MAPISendMail.

#include "app/win32/mapi_mailer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "text/wide_text.h"

namespace korvane::win32 {
namespace {

// What the stand-in was given, copied out of the call.
struct SentMail {
  // The tests read this first, because zero calls leaves the other fields at their starting
  // values.
  int calls = 0;
  ULONG_PTR owner = 0;
  FLAGS flags = 0;
  // Starts at 99 so that the zero the first test expects can only have come from the message
  // itself, not from a field nobody filled.
  ULONG recipients = 99;
  std::string subject;
  std::string body;
  std::vector<std::string> paths;
  std::vector<std::string> names;
  std::vector<ULONG> positions;
};
SentMail sent;
ULONG answer = SUCCESS_SUCCESS;

// Copies the texts into strings of its own, since the tests look at them after SendMail has
// returned and the message may be gone by then. Subject, body, path and file name go straight into
// std::string, so a message that reaches this point must have none of them null.
ULONG WINAPI RecordSendMail(LHANDLE, ULONG_PTR owner, lpMapiMessage message, FLAGS flags, ULONG) {
  ++sent.calls;
  sent.owner = owner;
  sent.flags = flags;
  sent.recipients = message->nRecipCount;
  sent.subject = message->lpszSubject;
  sent.body = message->lpszNoteText;
  for (ULONG i = 0; i < message->nFileCount; ++i) {
    sent.paths.push_back(message->lpFiles[i].lpszPathName);
    sent.names.push_back(message->lpFiles[i].lpszFileName);
    sent.positions.push_back(message->lpFiles[i].nPosition);
  }
  return answer;
}

// What the wide stand-in was given.
struct SentWideMail {
  int calls = 0;
  FLAGS flags = 0;
  std::wstring subject;
  std::wstring body;
  std::vector<std::wstring> paths;
  std::vector<std::wstring> names;
};
SentWideMail sent_wide;

// Wide twin of RecordSendMail, with a record of its own so that a test can tell which of the two
// was called. Owner, recipients and positions are not kept here.
ULONG WINAPI RecordSendMailW(LHANDLE, ULONG_PTR, WideMapiMessage* message, FLAGS flags, ULONG) {
  ++sent_wide.calls;
  sent_wide.flags = flags;
  sent_wide.subject = message->lpszSubject;
  sent_wide.body = message->lpszNoteText;
  for (ULONG i = 0; i < message->nFileCount; ++i) {
    sent_wide.paths.push_back(message->lpFiles[i].lpszPathName);
    sent_wide.names.push_back(message->lpFiles[i].lpszFileName);
  }
  return answer;
}

class MapiMailerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sent = SentMail{};
    sent_wide = SentWideMail{};
    answer = SUCCESS_SUCCESS;
    // The process id keeps test programs running at the same time out of each other's folder.
    folder_ = std::filesystem::temp_directory_path() / ("korvane-mail-" + std::to_string(GetCurrentProcessId()));
    std::filesystem::create_directories(folder_);
    report_ = (folder_ / "PC-07 report.txt").string();
    // The stream is a temporary, so the file is written and closed by the end of this statement,
    // before a test attaches it.
    std::ofstream(report_) << "report\r\n";
    message_.subject = "Korvane report for computer: PC-07";
    // One entry per line of text: the single entry here arrives with "\r\n" added to its end.
    message_.body = {"Attached a Korvane report for computer: PC-07"};
    message_.attachments = {report_};
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  const HWND owner_ = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(0x1234));
  SimpleMapiMailer mailer_{owner_, &RecordSendMail};
  std::filesystem::path folder_;
  std::string report_;
  MailMessage message_;
};

TEST_F(MapiMailerTest, AsksForTheNewMailWindowWithTheReportAttached) {
  mailer_.SendMail(message_);
  ASSERT_EQ(sent.calls, 1);
  EXPECT_EQ(sent.owner, reinterpret_cast<ULONG_PTR>(owner_));
  // Compared as a whole, so an extra flag fails the test just as a missing one does.
  EXPECT_EQ(sent.flags, static_cast<FLAGS>(MAPI_LOGON_UI | MAPI_NEW_SESSION | MAPI_DIALOG));
  EXPECT_EQ(sent.recipients, 0u);
  EXPECT_EQ(sent.subject, "Korvane report for computer: PC-07");
  EXPECT_EQ(sent.body, "Attached a Korvane report for computer: PC-07\r\n");
  EXPECT_EQ(sent.paths, std::vector<std::string>{report_});
  EXPECT_EQ(sent.names, std::vector<std::string>{"PC-07 report.txt"});
  // In Simple MAPI, a position of -1 says that the attachment has no particular place in the body
  // text.
  EXPECT_EQ(sent.positions, std::vector<ULONG>{static_cast<ULONG>(-1)});
}

TEST_F(MapiMailerTest, UserCancelIsNoErrorOtherFailuresAre) {
  answer = MAPI_USER_ABORT;
  EXPECT_NO_THROW(mailer_.SendMail(message_));
  // This code has the value 3, the number at the end of the expected message.
  answer = MAPI_E_LOGON_FAILURE;
  try {
    mailer_.SendMail(message_);
    FAIL() << "a failed logon passed for a sent mail";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "The mail could not be made: the logon to the mail system failed (MAPI error 3)");
  }
}

TEST_F(MapiMailerTest, MissingAttachmentFailsBeforeTheCall) {
  std::filesystem::remove(report_);
  EXPECT_THROW(mailer_.SendMail(message_), std::runtime_error);
  // The exception alone could also come from a failed call; the zero count shows that the mail
  // system was never asked.
  EXPECT_EQ(sent.calls, 0);
}

// The wide call takes every character, whatever the ANSI code page (which
// may be UTF-8, where the ANSI conversion used to give empty texts).
TEST_F(MapiMailerTest, WideCallWhereTheMailProgramHasIt) {
  // The accented letters, the curly quote and the Cyrillic letter do not fit together in a Western
  // code page such as 1252, so a detour through one would change the name.
  const std::string name = "Rapport d\xE2\x80\x99\xC3\xA9t\xC3\xA9 \xD0\x96.txt";  // Rapport d’été Ж.txt
  const std::wstring wide_path = folder_.wstring() + L"\\" + Utf8ToWide(name);
  const std::string path = WideToUtf8(wide_path);
  // Opened by its wide path, so that creating the file does not depend on the code page either.
  std::ofstream(std::filesystem::path(wide_path)) << "report\r\n";
  message_.subject = "Korvane report for computer: \xC3\x89T\xC3\x89";
  message_.attachments = {path};
  // With both functions given, the wide one has to be used alone: the counts below are 0 and 1.
  SimpleMapiMailer mailer(owner_, &RecordSendMail, &RecordSendMailW);
  mailer.SendMail(message_);
  EXPECT_EQ(sent.calls, 0);
  ASSERT_EQ(sent_wide.calls, 1);
  EXPECT_EQ(sent_wide.flags, static_cast<FLAGS>(MAPI_LOGON_UI | MAPI_NEW_SESSION | MAPI_DIALOG));
  EXPECT_EQ(sent_wide.subject, L"Korvane report for computer: \u00c9T\u00c9");
  EXPECT_EQ(sent_wide.body, L"Attached a Korvane report for computer: PC-07\r\n");
  EXPECT_EQ(sent_wide.paths, std::vector<std::wstring>{wide_path});
  EXPECT_EQ(sent_wide.names, std::vector<std::wstring>{L"Rapport d\u2019\u00e9t\u00e9 \u0416.txt"});
}

}  // namespace
}  // namespace korvane::win32
