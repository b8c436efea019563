// Small makers for the classic controls every window of the programs uses.
#pragma once

#include <QString>
#include <Qt>
#include <array>

#include "common/run/excitation.h"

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

// The display windows place their controls at fixed rectangles (see TwipRect),
// given at 100 % and kept at every zoom (PlaceAt).
QLabel* PlaceLabel(QWidget* parent, const char* name, const QString& text, const QRect& where,
                   Qt::Alignment alignment = Qt::AlignLeft);
// A display's number box starts at "0". ShowNumber draws a new number in it at
// once but gives it to the line edit as its text(), and its full text as the
// tooltip and accessible description, only once the box may be read or edited
// (focus, a press, a key, hidden, a screen reader running, SettleNumbers; a
// tooltip asked for gives the full text at once): what NumberText reads is
// always the shown number.
QLineEdit* PlaceNumberBox(QWidget* parent, const char* name, const QRect& where);

// A number written as the programs write every number (FormatNumber), for a Qt text.
QString FormattedNumber(double value);

// Shows a number's full text (FormatNumber) in a box or a label: whole where
// it fits, otherwise rounded to the digits that fit with its sign and exponent
// (FitNumber), measured in the widget's font within its contents, and fitted
// again when its size or font changes. The full text stays one step away: the
// tooltip, the accessible description, and a copy (Ctrl+C with the focus on
// the widget, or its context menu) give it. An unchanged text is left alone,
// as rewriting it would only cost a repaint. A label takes the focus on a
// click, so that Ctrl+C reaches it; it must not grow with its text.
void ShowNumber(QLineEdit* box, const QString& text);
void ShowNumber(QLabel* label, const QString& text);

// Every display number box in window takes the number it shows as its text(),
// as before a message comes up over a running display.
void SettleNumbers(QWidget& window);

// The full text that ShowNumber last gave the widget, or its own text when
// that has been set otherwise since: what code reads back from a number box.
QString NumberText(const QWidget* widget);

// A caption as a screen reader announces it: without its closing colon, line
// breaks and access-key markers ("剛性K(kN/cm)：" reads "剛性K(kN/cm)",
// "閉じる(&X)" reads "閉じる(X)").
QString SpokenCaption(const QString& caption);

// A graph's caption as the heading of the values under it: without its unit
// either ("応答加速度(cm/s2)" reads "応答加速度").
QString SpokenHeading(const QString& caption);

// A caption for a word-wrapped label: whole where it fits the label's width
// on one line, otherwise broken before its unit ("入力加速度" / "(cm/s2)"),
// never inside the unit.
QString CaptionLines(const QLabel& label, const QString& caption);

// A display's caption at its place while its text fits there on one line;
// otherwise (another language's longer words) in the larger place given,
// word-wrapped there when wrap is set. The same text, the same place.
void FitCaption(QLabel& label, const QRect& place, const QRect& larger, bool wrap);

// The external action whose option is checked, of one option per action in
// ExcitationKind's order; the steady acceleration wave, the start-up choice
// of both programs, when none is.
using ActionOptions = std::array<const QRadioButton*, 5>;
ExcitationKind CheckedAction(const ActionOptions& options);

// Makes button the window's default button: Enter anywhere in the window that
// no control takes for itself presses it.
void SetDefaultButton(QWidget& window, QPushButton& button);

// The main windows' exit question "終了しますか？"; No sounds the beep.
bool ConfirmProgramExit(QWidget* window);

}  // namespace sway::gui
