#pragma once
// The logic of the main window, free of any window toolkit: the five options,
// the flush command, the actions after an export and the HTML copy's timer.
// A window (Qt today) owns one controller and calls its handlers.

#include <functional>
#include <string>
#include <vector>

#include "app/launcher.h"
#include "app/mailer.h"
#include "app/main_form_view.h"
#include "app/message_boxes.h"
#include "app/option_store.h"
#include "app/save_dialog.h"
#include "platform/platform.h"
#include "report/report_context.h"

namespace korvane {

// Writes the whole report to a path; ExportToTextFile on the platform unless
// a window is given another.
using ReportExporter = std::function<void(const std::string& path, ReportNotifier& notifier)>;

// Everything the window logic works with, owned by the window.
struct MainFormParts {
  MainFormView& view;
  OptionStore& options;
  SaveDialog& dlgSave1;
  MessageBoxes& boxes;
  // What opens the report and what mails it; the views make them.
  Launcher& launcher;
  Mailer& mailer;
  HtmlCopyTimer& tmr1;
  const Platform& platform;
  // The user's decimal separator, for options stored as numbers.
  std::string decimal_separator;
  ReportExporter export_report = {};
};

// The texts the window shows.
inline constexpr char kAppTitle[] = "Korvane 1.0";
std::string AboutText();

// The stored value name of each option box.
const char* OptionValueName(OptionBox box);

class MainFormController {
 public:
  explicit MainFormController(MainFormParts parts);

  // Every handler shows an error that escapes it in the error box and ends
  // there; nothing is rolled back.
  void FormCreate();
  void chkClick(OptionBox box);  // chk1Click ... chk5Click
  void btn1Click();              // "Flush System Info"
  void btn2Click();              // "About..."
  void btn3Click();              // "Exit"
  void tmr1Timer();              // the deferred HTML copy

  const std::string& ReportFileName() const { return ReportFileName_; }

 private:
  // Gathers what the report tells the user: alerts at once, remarks for later.
  class WindowNotifier : public ReportNotifier {
   public:
    explicit WindowNotifier(MessageBoxes& boxes) : boxes_(boxes) {}
    void Alert(const std::string& text) override;
    void Remark(const std::string& text) override;
    std::vector<std::string> TakeRemarks();

   private:
    MessageBoxes& boxes_;
    std::vector<std::string> remarks_;
  };

  template <typename Handler>
  void RunHandler(Handler&& handler);
  void WriteOption(OptionBox box);
  void Export();
  void ExecuteActions();
  std::string MailSubject() const;

  MainFormParts parts_;
  WindowNotifier notifier_;
  std::string ReportFileName_;
  MailMessage mail_;
  std::string html_in_file_;
  std::string html_out_file_;
};

}  // namespace korvane
