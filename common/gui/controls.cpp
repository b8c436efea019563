#include "common/gui/controls.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/gui/message_box.h"

namespace sway::gui {
namespace {

class DefaultButtonFilter : public QObject {
 public:
  DefaultButtonFilter(QWidget& window, QPushButton& button) : QObject(&window), button_(button) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
      const bool plain = (key->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier)) == Qt::NoModifier;
      if (enter && plain && button_.isVisible() && button_.isEnabled()) {
        button_.click();
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QPushButton& button_;
};

}  // namespace

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, Qt::Alignment alignment, bool bordered) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setAlignment(alignment | Qt::AlignVCenter);
  if (bordered) label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  return label;
}

QLineEdit* MakeNumberBox(QWidget* parent, const char* name, const QString& text) {
  auto* box = new QLineEdit(text, parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return box;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(true);
  return button;
}

QRadioButton* MakeOption(QWidget* parent, const char* name, const QString& caption) {
  auto* option = new QRadioButton(caption, parent);
  option->setObjectName(QString::fromLatin1(name));
  return option;
}

QLabel* PlaceLabel(QWidget* parent, const char* name, const QString& text, const QRect& where,
                   Qt::Alignment alignment) {
  QLabel* label = MakeLabel(parent, name, text, alignment);
  label->setGeometry(where);
  return label;
}

QLineEdit* PlaceNumberBox(QWidget* parent, const char* name, const QRect& where) {
  QLineEdit* box = MakeNumberBox(parent, name, QStringLiteral("0"));
  box->setGeometry(where);
  return box;
}

void ShowNumber(QLineEdit* box, const QString& text) {
  if (box->text() == text) return;
  box->setText(text);
  box->setCursorPosition(0);
}

void SetDefaultButton(QWidget& window, QPushButton& button) {
  button.setDefault(true);
  button.setAutoDefault(true);
  window.installEventFilter(new DefaultButtonFilter(window, button));
}

bool ConfirmProgramExit(QWidget* window) {
  const MessageAnswer answer = ShowMessage(window, MessageIcon::Question, QStringLiteral("プログラムの終了"),
                                           QStringLiteral("終了しますか？"), MessageButtons::YesNo);
  if (answer == MessageAnswer::Yes) return true;
  Beep();
  return false;
}

ExcitationKind CheckedAction(std::initializer_list<ActionOption> options) {
  for (const ActionOption& choice : options)
    if (choice.option->isChecked()) return choice.kind;
  return ExcitationKind::SteadyAcceleration;
}

}  // namespace sway::gui
