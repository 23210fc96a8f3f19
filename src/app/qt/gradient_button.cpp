/*
 * Draws the whole button itself, from gradient to focus frame, and leaves mouse, keyboard and
 * click handling to QPushButton.
 */
#include "app/qt/gradient_button.h"

#include <QLinearGradient>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include "app/form1_layout.h"

namespace korvane {
namespace {

const QColor kAqua(kGradientFrom[0], kGradientFrom[1], kGradientFrom[2]);
const QColor kTeal(kGradientTo[0], kGradientTo[1], kGradientTo[2]);

}  // namespace

GradientButton::GradientButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
  setCursor(Qt::PointingHandCursor);
}

void GradientButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  const QRect area = rect();
  QLinearGradient gradient(area.topLeft(), area.topRight());
  // darker(115) divides the brightness by 1.15, so a value of 230 drops to 200 while the button is
  // held down.
  gradient.setColorAt(0.0, isDown() ? kAqua.darker(115) : kAqua);
  // This stop and the last one share a colour, so the strip from kGradientSpan to the right edge
  // is flat.
  gradient.setColorAt(kGradientSpan, isDown() ? kTeal.darker(115) : kTeal);
  gradient.setColorAt(1.0, isDown() ? kTeal.darker(115) : kTeal);
  painter.fillRect(area, gradient);

  // A pressed button's caption moves by one pixel, as on a raised button.
  const QRect text_area = isDown() ? area.translated(1, 1) : area;
  painter.setPen(isEnabled() ? QColor(Qt::white) : QColor(0xE0, 0xE0, 0xE0));
  painter.setFont(font());
  // TextShowMnemonic underlines the letter after an ampersand instead of printing the ampersand.
  painter.drawText(text_area, Qt::AlignCenter | Qt::TextShowMnemonic, text());

  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = area.adjusted(3, 3, -3, -3);
    focus.backgroundColor = kTeal;
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
  }
}

}  // namespace korvane
