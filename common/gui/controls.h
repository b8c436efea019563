// Small makers for the classic controls every window of the programs uses.
#pragma once

#include <QString>
#include <Qt>
#include <initializer_list>

#include "common/excitation.h"

class QLabel;
class QRect;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace sway::gui {

// A label named as its control, aligned as given, optionally with a sunken border.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text,
                  Qt::Alignment alignment = Qt::AlignRight, bool bordered = false);

// A single-line box holding a number: right-aligned, like every number box.
QLineEdit* MakeNumberBox(QWidget* parent, const char* name, const QString& text);

// A command button; Enter on it while it has the focus presses it, as in a dialog.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption);

QRadioButton* MakeOption(QWidget* parent, const char* name, const QString& caption);

// The display windows place their controls at fixed rectangles (see TwipRect).
QLabel* PlaceLabel(QWidget* parent, const char* name, const QString& text, const QRect& where,
                   Qt::Alignment alignment = Qt::AlignLeft);
QLineEdit* PlaceNumberBox(QWidget* parent, const char* name, const QRect& where);  // starts at "0"

// A number longer than its box shows its sign and leading digits; an
// unchanged text is left alone, as rewriting it would only cost a repaint.
void ShowNumber(QLineEdit* box, const QString& text);

// The external action whose option is checked; the steady acceleration wave,
// the start-up choice of both programs, when none of the others is.
struct ActionOption {
  const QRadioButton* option;
  ExcitationKind kind;
};
ExcitationKind CheckedAction(std::initializer_list<ActionOption> options);

// Makes button the window's default button: Enter anywhere in the window that
// no control takes for itself presses it.
void SetDefaultButton(QWidget& window, QPushButton& button);

// The main windows' exit question "終了しますか？"; No sounds the beep.
bool ConfirmProgramExit(QWidget* window);

}  // namespace sway::gui
