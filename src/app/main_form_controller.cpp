/*
 * Carries out the main window's commands through the interfaces in parts_, so it needs no toolkit
 * of its own. FormCreate loads the stored options into the boxes, and from then on the boxes
 * themselves are the state that an export consults. A flush picks the path, runs the exporter and
 * then starts the follow-up actions, which share that path through ReportFileName_. The HTML copy
 * is made later, when the timer calls back, from file names remembered at export time. Handlers
 * run inside RunHandler, where an exception ends the current command and becomes an error box.
 */
#include "app/main_form_controller.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "app/option_value.h"
#include "report/output/current_folder.h"
#include "report/error_text.h"
#include "report/export_report.h"
#include "report/output/html_copy.h"

namespace korvane {
namespace {

// Ties a box to the name its value is stored under and to the value written when the user has no
// option key yet.
struct OptionEntry {
  OptionBox box;
  const char* value_name;
  bool first_start_value;
};

// In the order a new user's key is filled.
constexpr OptionEntry kOptions[] = {
    {OptionBox::chk1, "HTMLCopy", false}, {OptionBox::chk2, "AutoOpen", false}, {OptionBox::chk3, "AutoSave", true},
    {OptionBox::chk4, "PopUp", false},    {OptionBox::chk5, "Attach", false},
};

// The order the options are read at start; a bad value stops the reading, so
// the order decides which boxes are set.
constexpr OptionBox kReadOrder[] = {OptionBox::chk3, OptionBox::chk4, OptionBox::chk1, OptionBox::chk2,
                                    OptionBox::chk5};

}  // namespace

std::string AboutText() {
  // Line breaks are LF CR, as the window's About text has always had them.
  return std::string(kAppTitle) + "\n\r" +
         "Writes what can be learned about this computer into a text report with one click." + "\n\r" + "BrinlowSoft";
}

const char* OptionValueName(OptionBox box) {
  for (const OptionEntry& entry : kOptions) {
    if (entry.box == box) return entry.value_name;
  }
  // Reached only for a box without an entry in kOptions; a new OptionBox needs a row there and a
  // place in kReadOrder to be loaded at start.
  return "";
}

void MainFormController::WindowNotifier::Alert(const std::string& text) { boxes_.ShowMessage(text); }

// Keeps the first occurrence of each exact text, in order of arrival: "A", "B", "A" is held as
// "A", "B".
void MainFormController::WindowNotifier::Remark(const std::string& text) {
  if (std::find(remarks_.begin(), remarks_.end(), text) == remarks_.end()) remarks_.push_back(text);
}

// Hands over the list and leaves remarks_ empty, so a remark is returned once.
std::vector<std::string> MainFormController::WindowNotifier::TakeRemarks() {
  std::vector<std::string> taken;
  taken.swap(remarks_);
  return taken;
}

// notifier_ is built from parts_.boxes, which works because parts_ is declared before it and the
// parameter has already been moved from.
MainFormController::MainFormController(MainFormParts parts) : parts_(std::move(parts)), notifier_(parts_.boxes) {
  if (!parts_.export_report) {
    // The capture refers to the platform object itself, not to the controller, so the platform
    // must outlive the exporter.
    parts_.export_report = [&platform = parts_.platform](const std::string& path, ReportNotifier& notifier) {
      ExportToTextFile(path, platform, notifier);
    };
  }
}

template <typename Handler>
void MainFormController::RunHandler(Handler&& handler) {
  try {
    handler();
  } catch (const std::exception& e) {
    parts_.boxes.ShowError(ErrorBoxText(e.what()));
  } catch (...) {
    parts_.boxes.ShowError(ErrorBoxText("Unknown error"));
  }
}

std::string MainFormController::MailSubject() const {
  return "Korvane report for computer: " + parts_.platform.identity->ComputerName();
}

void MainFormController::FormCreate() {
  RunHandler([&] {
    parts_.dlgSave1.SetFileName(parts_.platform.identity->ComputerName());
    // Defaults have to be written before the reading below: a missing value reads as the empty
    // text, which ReadOptionValue rejects by throwing.
    if (!parts_.options.KeyExists()) {
      for (const OptionEntry& entry : kOptions) {
        parts_.options.WriteText(entry.value_name, OptionValueText(entry.first_start_value));
      }
    }
    for (OptionBox box : kReadOrder) {
      // For example, a stored "1" reads as true; if the box is still clear, it is set and "True"
      // replaces the "1". A stored "0" matches a clear box and stays as it is.
      const bool value = ReadOptionValue(parts_.options.ReadText(OptionValueName(box)), parts_.decimal_separator);
      // Changing a box's state is a click: an option read as true is written
      // back at once in its stored form.
      if (value != parts_.view.IsChecked(box)) {
        parts_.view.SetChecked(box, value);
        // SetChecked does not run the click handler, so the write has to be made here.
        WriteOption(box);
      }
    }
    mail_.subject = MailSubject();
    parts_.view.SetStatusText("Ready");
  });
}

void MainFormController::WriteOption(OptionBox box) {
  parts_.options.WriteText(OptionValueName(box), OptionValueText(parts_.view.IsChecked(box)));
}

void MainFormController::chkClick(OptionBox box) {
  RunHandler([&] { WriteOption(box); });
}

void MainFormController::btn1Click() {
  RunHandler([&] {
    // Takes away the remarks of the previous report before a new one starts.
    parts_.view.ShowRemarks({});
    bool written = false;
    if (parts_.view.IsChecked(OptionBox::chk3)) {
      parts_.view.SetStatusText("Running...");
      ReportFileName_ = DefaultReportPath(parts_.platform);
      Export();
      written = true;
    } else if (parts_.dlgSave1.Execute()) {
      // Set only after the dialog is accepted, so the status does not claim a running export while
      // the user is still choosing a name.
      parts_.view.SetStatusText("Running...");
      ReportFileName_ = parts_.dlgSave1.FileName();
      Export();
      written = true;
    }
    if (written && parts_.view.IsChecked(OptionBox::chk4)) {
      // Comes after Export has returned, so an exception from the exporter or from a follow-up
      // action skips this message.
      parts_.boxes.ShowMessage("System Info saved at: " + ReportFileName_);
    }
    parts_.view.SetStatusText("Finished!");
    parts_.view.ShowRemarks(notifier_.TakeRemarks());
  });
}

void MainFormController::Export() {
  notifier_.TakeRemarks();  // nothing left over from a failed export
  parts_.export_report(ReportFileName_, notifier_);
  ExecuteActions();
}

// Order matters when a step throws, since the later ones are then skipped. The timer is armed
// first and the mail goes last, so a failed mail affects neither the HTML copy nor the opening of
// the report.
void MainFormController::ExecuteActions() {
  if (parts_.view.IsChecked(OptionBox::chk1)) {
    // Both names are copied because the conversion runs later, from the timer, and not within this
    // call.
    html_in_file_ = ReportFileName_;
    html_out_file_ = HtmlCopyFileName(ReportFileName_);
    parts_.tmr1.Enable();
  }
  if (parts_.view.IsChecked(OptionBox::chk2)) parts_.launcher.OpenFile(ReportFileName_);
  if (parts_.view.IsChecked(OptionBox::chk5)) {
    // Set again for each mail, because clearing the message after the previous one also emptied
    // the subject set in FormCreate.
    mail_.subject = MailSubject();
    mail_.attachments.push_back(ReportFileName_);
    mail_.body.push_back("Attached a Korvane report for computer: " + parts_.platform.identity->ComputerName());
    // Emptied on every path, so that a failed mail leaves no stale attachment
    // or body line for the next one.
    struct ClearMail {
      MailMessage& mail;
      ~ClearMail() { mail.Clear(); }
    } clear_mail{mail_};
    parts_.mailer.SendMail(mail_);
  }
}

void MainFormController::btn2Click() {
  RunHandler([&] { parts_.boxes.ShowMessage(AboutText()); });
}

void MainFormController::btn3Click() {
  RunHandler([&] { parts_.view.Close(); });
}

void MainFormController::tmr1Timer() {
  RunHandler([&] {
    // Stopped before the conversion, so that one that throws is not tried again at the next tick.
    parts_.tmr1.Disable();
    ConvertReportToHtml(html_in_file_, html_out_file_);
  });
}

}  // namespace korvane
