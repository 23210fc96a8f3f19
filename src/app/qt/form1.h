#pragma once
// The main window Form1 of class TForm1: the flush button, the five option
// boxes, About, Exit and the status bar. A thin view over MainFormController.

#include <QCheckBox>
#include <QStatusBar>
#include <QTimer>
#include <QWidget>
#include <array>
#include <memory>

#include "app/main_form_controller.h"
#include "app/program_runner.h"
#include "app/qt/gradient_button.h"

namespace korvane {

// The services the window uses; each one left empty gets the desktop's own.
struct Form1Services {
  OptionStore* options = nullptr;
  SaveDialog* save_dialog = nullptr;
  MessageBoxes* boxes = nullptr;
  ProgramRunner* runner = nullptr;
  ReportExporter export_report = {};
};

class TForm1 : public QWidget, private MainFormView, private HtmlCopyTimer {
  Q_OBJECT

 public:
  // Builds the window and runs FormCreate.
  explicit TForm1(const Platform& platform, Form1Services services = {});
  ~TForm1() override;

  GradientButton* btn1;
  QCheckBox* chk3;
  QCheckBox* chk2;
  QCheckBox* chk5;
  QCheckBox* chk1;
  QCheckBox* chk4;
  GradientButton* btn2;
  GradientButton* btn3;
  QStatusBar* stsbr1;
  QTimer* tmr1;

  QString StatusText() const { return stsbr1->currentMessage(); }
  // The remarks of the last report, as the status bar's tooltip shows them.
  QString RemarksText() const { return stsbr1->toolTip(); }
  MainFormController& Controller() { return *controller_; }

 private:
  // MainFormView
  bool IsChecked(OptionBox box) const override;
  void SetChecked(OptionBox box, bool checked) override;
  void SetStatusText(const std::string& text) override;
  void ShowRemarks(const std::vector<std::string>& remarks) override;
  void Close() override;
  // HtmlCopyTimer
  void Enable() override;
  void Disable() override;

  void BuildControls();

  // The option boxes by OptionBox.
  std::array<QCheckBox*, 5> option_boxes_{};

  std::unique_ptr<ProgramRunner> own_runner_;
  std::unique_ptr<OptionStore> own_options_;
  std::unique_ptr<SaveDialog> own_save_dialog_;
  std::unique_ptr<MessageBoxes> own_boxes_;
  // The design's launcher and mailer components.
  std::unique_ptr<Launcher> rzlnchr1_;
  std::unique_ptr<Mailer> jvml1_;
  std::unique_ptr<MainFormController> controller_;
};

}  // namespace korvane
