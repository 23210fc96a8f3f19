#pragma once
// A push button painted with a horizontal colour gradient and white text.

#include <QColor>
#include <QPushButton>

namespace korvane {

class GradientButton : public QPushButton {
  Q_OBJECT

 public:
  GradientButton(const QString& text, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace korvane
