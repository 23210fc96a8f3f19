/*
 * Builds the Qt main window and connects it to the controller that makes the decisions. Clicks and
 * timer ticks go from the widgets to the controller, which answers through the view and timer
 * methods at the end. The constructor works in a fixed order: controls, services, controller,
 * signal connections, and FormCreate last, when all the others are in place. Widgets belong to the
 * window as Qt children, while the default services belong to the own_ members.
 */
#include "app/qt/form1.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QToolTip>

#include "app/form1_layout.h"
#include "app/qt/dialogs.h"
#include "app/qt/process_runner.h"
#include "app/qt/settings_option_store.h"
#include "app/xdg_launcher.h"
#include "app/xdg_mailer.h"
#include "report/format/regional_settings.h"

namespace korvane {
namespace {

// Places are in pixels at 96 dpi; Qt scales them with the desktop's text scale.
QRect Place(const ControlLayout& layout) { return QRect(layout.left, layout.top, layout.width, layout.height); }

// Tahoma where installed, else the system's sans-serif.
QFont WindowFont() {
  QFont font;
  if (QFontDatabase::families().contains(QString::fromLatin1(kForm1FontFace))) {
    font.setFamily(QString::fromLatin1(kForm1FontFace));
  } else {
    font.setFamily(QStringLiteral("sans-serif"));
    // The hint steers Qt's substitute when no family of that name is found.
    font.setStyleHint(QFont::SansSerif);
  }
  // A pixel size, not a point size, keeps the text in proportion to the control places, which use
  // the same unit.
  font.setPixelSize(kForm1FontPixels);
  return font;
}

// The places were laid out for Tahoma. A wider face is narrowed (its condensed
// width, then smaller sizes) until every caption fits its control.
QFont FitCaptions(QFont font, const std::vector<QCheckBox*>& boxes) {
  // The boxes need their final geometry before this runs, since the hint for the caption is
  // compared with the real width. Each try leaves its font set on the boxes.
  const auto fits = [&] {
    for (QCheckBox* box : boxes) {
      box->setFont(font);
      if (box->sizeHint().width() > box->width()) return false;
    }
    return true;
  };
  for (const int stretch : {int{QFont::Unstretched}, int{QFont::SemiCondensed}, int{QFont::Condensed}}) {
    font.setStretch(stretch);
    if (fits()) return font;
  }
  // Back at normal width, the size goes down by one pixel at a time, at most three steps. The last
  // of these sizes is taken without another test, so the loop ends whatever the captions are.
  font.setStretch(QFont::Unstretched);
  while (font.pixelSize() > kForm1FontPixels - 3 && !fits()) font.setPixelSize(font.pixelSize() - 1);
  return font;
}

// Control needs a constructor taking a text and a parent, which is why the status bar is built by
// hand. The parent owns the result.
template <typename Control>
Control* MakeControl(const ControlLayout& layout, QWidget* parent) {
  auto* control = new Control(QString::fromLatin1(layout.caption), parent);
  control->setObjectName(QString::fromLatin1(layout.name));
  control->setToolTip(QString::fromLatin1(layout.hint));
  control->setGeometry(Place(layout));
  return control;
}

}  // namespace

// CustomizeWindowHint switches off the default title bar hints, so just the listed ones apply:
// there is no maximize button, in keeping with the fixed size.
TForm1::TForm1(const Platform& platform, Form1Services services)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
  // The view methods dereference the controls without a check, so these must exist before the
  // controller is given the view.
  BuildControls();

  // A service passed in stays the caller's and must outlive the window; a null one is replaced by
  // an object the window owns. The runner is settled before the launcher and mailer, which are
  // built on it.
  if (services.runner == nullptr) {
    own_runner_ = std::make_unique<ProcessRunner>(this);
    services.runner = own_runner_.get();
  }
  if (services.options == nullptr) {
    own_options_ = std::make_unique<SettingsOptionStore>();
    services.options = own_options_.get();
  }
  if (services.save_dialog == nullptr) {
    own_save_dialog_ = std::make_unique<FileSaveDialog>(this);
    services.save_dialog = own_save_dialog_.get();
  }
  if (services.boxes == nullptr) {
    own_boxes_ = std::make_unique<WindowMessageBoxes>(this);
    services.boxes = own_boxes_.get();
  }
  rzlnchr1_ = std::make_unique<XdgOpenLauncher>(*services.runner);
  jvml1_ = std::make_unique<XdgEmailMailer>(*services.runner);
  controller_ = std::make_unique<MainFormController>(
      MainFormParts{*this, *services.options, *services.save_dialog, *services.boxes, *rzlnchr1_, *jvml1_, *this,
                    platform, platform.locale->Regional().decimal_separator, std::move(services.export_report)});

  for (size_t i = 0; i < option_boxes_.size(); ++i) {
    // clicked, not toggled: setting a state from code is not a click here.
    const auto option = static_cast<OptionBox>(i);
    // The array is filled by enum value, so the index converts straight back to its option.
    connect(option_boxes_[i], &QCheckBox::clicked, this, [this, option] { controller_->chkClick(option); });
  }
  connect(btn1, &QPushButton::clicked, this, [this] { controller_->btn1Click(); });
  connect(btn2, &QPushButton::clicked, this, [this] { controller_->btn2Click(); });
  connect(btn3, &QPushButton::clicked, this, [this] { controller_->btn3Click(); });
  connect(tmr1, &QTimer::timeout, this, [this] { controller_->tmr1Timer(); });

  controller_->FormCreate();
}

// Members are destroyed in reverse order of declaration: the controller first, then the mailer,
// the launcher and the services it was built with. The child widgets go later, with the QWidget
// base.
TForm1::~TForm1() = default;

void TForm1::BuildControls() {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QString::fromLatin1(kAppTitle));
  setFixedSize(kForm1ClientWidth, kForm1ClientHeight);
  setFont(WindowFont());
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);

  btn1 = MakeControl<GradientButton>(kBtn1Layout, this);
  for (const OptionBoxLayout& layout : kOptionBoxLayouts) {
    // Stored by enum value, so the order of the layout table does not matter to the chk members
    // below.
    option_boxes_[static_cast<size_t>(layout.box)] = MakeControl<QCheckBox>(layout.control, this);
  }
  chk1 = option_boxes_[0];
  chk2 = option_boxes_[1];
  chk3 = option_boxes_[2];
  chk4 = option_boxes_[3];
  chk5 = option_boxes_[4];
  btn2 = MakeControl<GradientButton>(kBtn2Layout, this);
  btn3 = MakeControl<GradientButton>(kBtn3Layout, this);
  setFont(FitCaptions(font(), {option_boxes_.begin(), option_boxes_.end()}));
  for (QCheckBox* box : option_boxes_) box->setFont(QFont());  // follow the window's font again
  // Copied after the fitting, so the bold caption takes over the fitted width and size.
  QFont bold = font();
  bold.setBold(true);
  btn1->setFont(bold);

  stsbr1 = new QStatusBar(this);
  stsbr1->setObjectName(QStringLiteral("stsbr1"));
  stsbr1->setSizeGripEnabled(false);
  stsbr1->setGeometry(Place(kStsbr1Layout));

  tmr1 = new QTimer(this);
  tmr1->setObjectName(QStringLiteral("tmr1"));
  // The timer stands still until Enable starts it, then ticks once a second.
  tmr1->setInterval(1000);

  // Not the visual order.
  QWidget* const tab_order[] = {chk1, chk2, chk3, chk4, chk5, btn1, btn2, btn3};
  for (size_t i = 1; i < std::size(tab_order); ++i) setTabOrder(tab_order[i - 1], tab_order[i]);
  btn1->setFocus();

  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
}

bool TForm1::IsChecked(OptionBox box) const { return option_boxes_[static_cast<size_t>(box)]->isChecked(); }

void TForm1::SetChecked(OptionBox box, bool checked) { option_boxes_[static_cast<size_t>(box)]->setChecked(checked); }

void TForm1::SetStatusText(const std::string& text) {
  stsbr1->showMessage(QString::fromStdString(text));
  stsbr1->repaint();  // the export that follows does not return to the event loop
}

void TForm1::ShowRemarks(const std::vector<std::string>& remarks) {
  QString text;
  for (const std::string& remark : remarks) {
    if (!text.isEmpty()) text += QLatin1Char('\n');
    text += QString::fromStdString(remark);
  }
  stsbr1->setToolTip(text);
  // An empty list clears the tooltip and also takes down a tip still on the screen from an earlier
  // report.
  if (text.isEmpty()) {
    QToolTip::hideText();
  } else if (isVisible()) {
    QToolTip::showText(stsbr1->mapToGlobal(QPoint(0, 0)), text, stsbr1);
  }
}

void TForm1::Close() { close(); }

void TForm1::Enable() {
  // start() on a running timer would begin the interval anew; with this check, repeated calls do
  // not put off the next tick.
  if (!tmr1->isActive()) tmr1->start();
}

void TForm1::Disable() { tmr1->stop(); }

}  // namespace korvane
