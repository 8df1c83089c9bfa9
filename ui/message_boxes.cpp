// Modal message boxes with one OK button and the application's name (the executable's name) as
// their caption, as the About text expects.
#include "message_boxes.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "display_text.h"

namespace {

// The box may take this share of the screen; a longer text scrolls.
constexpr int kScreenPercent = 90;

// Qt's own message box keeps to about 500 pixels and would fold the 43 long lines of the help
// into a box taller than the screen; this one grows with its text, as wide as the longest line
// allows, and wraps and scrolls only what does not fit on the screen.
void ShowInformation(QWidget* owner, const QString& text) {
  QDialog box(owner);
  box.setWindowTitle(QCoreApplication::applicationName());

  auto* label = new QLabel(text);
  label->setTextFormat(Qt::PlainText);  // the help holds "<...>", which is no markup
  auto* scroll = new QScrollArea;
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->viewport()->setAutoFillBackground(false);
  scroll->setWidget(label);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
  buttons->setCenterButtons(true);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
  auto* layout = new QVBoxLayout(&box);
  layout->addWidget(scroll);
  layout->addWidget(buttons);

  const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
  const QRect available = screen->availableGeometry();
  const QMargins margins = layout->contentsMargins();
  const int scrollBar = box.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const int maxWidth =
      available.width() * kScreenPercent / 100 - margins.left() - margins.right() - scrollBar;
  const int maxHeight = available.height() * kScreenPercent / 100 - margins.top() -
                        margins.bottom() - layout->spacing() - buttons->sizeHint().height();
  QSize textSize = label->sizeHint();
  if (textSize.width() > maxWidth) {
    label->setWordWrap(true);
    textSize = QSize(maxWidth, label->heightForWidth(maxWidth));
  }
  const bool scrolls = textSize.height() > maxHeight;
  scroll->setMinimumSize(textSize.width() + (scrolls ? scrollBar : 0),
                         std::min(textSize.height(), maxHeight));
  box.exec();
}

void ShowError(QWidget* owner, const QString& text) {
  QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), text, QMessageBox::Ok,
                  owner);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace

void MessageBoxes::showMessage(QWidget* owner, const std::string& text) {
  ShowInformation(owner, DisplayText(text));
}

void MessageBoxes::showError(QWidget* owner, const std::string& text) {
  ShowError(owner, DisplayText(text));
}
