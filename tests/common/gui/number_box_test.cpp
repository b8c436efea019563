// Number boxes and labels show a number rounded to fit, whole, at every scale factor; the full text is one step
// away; a display's box looks as a line edit.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <cmath>
#include <iterator>
#include <type_traits>

#include "common/gui/controls.h"
#include "common/gui/window_style.h"
#include "common/text/numbers.h"
#include "support/high_dpi.h"
#include "support/number_reading.h"

using namespace sway::gui;

namespace {

// The ink of a widget's text inside its frame, in device pixels, as its
// width and its gap to the widget's right edge.
struct Ink {
  int width;
  int rightGap;
};

Ink TextInk(QWidget& widget) {
  const QImage image = widget.grab().toImage();
  const int inset = int(std::lround(2 * image.devicePixelRatio()));
  const QRect ink = sway::testing::Bounds(image, sway::testing::IsDark, image.rect().adjusted(inset, inset, -inset, -inset));
  return {ink.width(), image.width() - 1 - ink.right()};
}

// Whether the widget shows its whole text where a right-aligned text belongs:
// a twin 200 px wider with the same text inks as wide a stretch as far from
// its right edge (a cut text loses ink, a scrolled one moves to the left).
template <typename Widget>
bool ShowsWholeText(Widget& widget, QWidget& window) {
  Widget twin(&window);
  if constexpr (std::is_same_v<Widget, QLabel>) twin.setFrameStyle(widget.frameStyle());
  twin.setAlignment(widget.alignment());
  twin.setText(widget.text());
  twin.setGeometry(0, 200, widget.width() + 200, widget.height());
  twin.show();
  const Ink narrow = TextInk(widget), wide = TextInk(twin);
  const bool whole = wide.width > 0 && narrow.width == wide.width && narrow.rightGap == wide.rightGap;
  if (!whole)
    qWarning("ink %d device px wide, %d from the right; a wide twin's %d and %d", narrow.width, narrow.rightGap,
             wide.width, wide.rightGap);
  return whole;
}

// Shows full in the widget at every width from one that holds the shortest
// exponent form to one that holds the full text (the display windows' 89 and
// 105 px boxes, 1335 and 1575 twips, among them): always whole, reading as
// the value, 4 digits at least in a display window's box, and the full text
// as soon as it fits, not a pixel later (a label keeps one pixel spare).
template <typename Widget>
void SweepWidths(Widget& widget, QWidget& window, const QString& full) {
  const int spare = std::is_same_v<Widget, QLabel> ? 1 : 0;
  widget.show();
  const double value = sway::ParseNumber(full.toStdString());
  QString before;
  for (int width = 48; width <= 160; ++width) {
    widget.setGeometry(10, 10, width, 20);
    ShowNumber(&widget, full);
    const QString shown = widget.text();
    if (shown == full && !before.isEmpty() && before != full) {
      widget.resize(width - 1 - spare, 20);
      widget.setText(full);
      QVERIFY2(!ShowsWholeText(widget, window), qPrintable(QStringLiteral("%1 px").arg(width - 1 - spare)));
      widget.resize(width, 20);
      ShowNumber(&widget, full);
    }
    const QByteArray where = QStringLiteral("%1 in %2 px").arg(shown).arg(width).toUtf8();
    QVERIFY2(ShowsWholeText(widget, window), where.constData());
    QVERIFY2(sway::testing::ReadsAs(shown.toStdString(), value), where.constData());
    if (width >= 89) QVERIFY2(sway::testing::SignificantDigits(shown.toStdString()) >= 4, where.constData());
    QCOMPARE(NumberText(&widget), full);
    before = shown;
  }
  QCOMPARE(widget.text(), full);
  QCOMPARE(widget.toolTip(), full);
  QCOMPARE(widget.accessibleDescription(), full);
}

// A number box of the width given in a shown window.
QLineEdit* ShownBox(QWidget& window, const char* name, int width) {
  QLineEdit* box = MakeNumberBox(&window, name, QStringLiteral("0"));
  box->setGeometry(10, 10, width, 20);
  window.show();
  return box;
}

// A display's number box above a plain line edit of its style and alignment, in
// a shown window whose focus is elsewhere, as a display's button has it.
struct BoxBesidePlain {
  QLineEdit* focus = nullptr;
  QLineEdit* box = nullptr;
  QLineEdit* plain = nullptr;
};

BoxBesidePlain ShowBoxBesidePlain(QWidget& window, const char* name, bool rightAligned, int width = 150) {
  BoxBesidePlain boxes;
  window.resize(300, 100);
  boxes.focus = new QLineEdit(&window);
  boxes.focus->setGeometry(200, 10, 50, 20);
  boxes.box = PlaceNumberBox(&window, name, QRect(10, 10, width, 20));
  boxes.plain = new QLineEdit(&window);
  boxes.plain->setGeometry(10, 50, width, 20);
  boxes.plain->setStyle(boxes.box->style());
  boxes.plain->setBackgroundRole(boxes.box->backgroundRole());
  boxes.plain->setAutoFillBackground(true);
  if (!rightAligned) boxes.box->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  boxes.plain->setAlignment(boxes.box->alignment());
  window.show();
  return boxes;
}

}  // namespace

class NumberBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { PrepareApplication(*qApp); }

  void numberShowsWhole_data() {
    QTest::addColumn<QString>("full");
    QTest::addColumn<bool>("label");
    // Peaks and periods of the default runs, and a large value.
    const QString texts[] = {QStringLiteral("-5.61353006594207e-10"), QStringLiteral("-1.87117668864736e-12"),
                             QStringLiteral("0.627905195293134"), QStringLiteral("-123456789012.345")};
    for (const QString& text : texts) {
      QTest::addRow("box %s", qPrintable(text)) << text << false;
      QTest::addRow("label %s", qPrintable(text)) << text << true;
    }
  }

  void numberShowsWhole() {
    QFETCH(QString, full);
    QFETCH(bool, label);
    QWidget window;
    window.resize(600, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (label) {
      SweepWidths(*MakeLabel(&window, "lblOrgCycle1", QStringLiteral("0"), Qt::AlignRight, true), window, full);
    } else {
      QLineEdit* box = MakeNumberBox(&window, "txtAcc", QStringLiteral("0"));
      box->setReadOnly(true);
      SweepWidths(*box, window, full);
    }
  }

  void boxFitsAgainWhenItsRoomChanges() {
    QWidget window;
    QLineEdit* box = ShownBox(window, "txtDis", 70);
    const QString full = QStringLiteral("-5.61353006594207e-10");
    ShowNumber(box, full);
    QVERIFY(box->text() != full);
    box->resize(300, 20);
    QCOMPARE(box->text(), full);
    QFont larger = box->font();
    larger.setPointSizeF(larger.pointSizeF() * 3);
    box->setFont(larger);
    QVERIFY(box->text() != full);
    QCOMPARE(NumberText(box), full);
  }

  void aTextSetOtherwiseIsReadBack() {
    // A display that resets its peak boxes to "0" reads "0" back, not the earlier peak.
    QWidget window;
    QLineEdit* box = ShownBox(window, "txtAccMax", 60);
    const QString full = QStringLiteral("123.456789012345");
    ShowNumber(box, full);
    box->setText(QStringLiteral("0"));
    QCOMPARE(NumberText(box), QStringLiteral("0"));
    ShowNumber(box, full);
    QCOMPARE(NumberText(box), full);
    QVERIFY(box->text() != QStringLiteral("0"));
  }

  void displayBoxLooksAsALineEdit_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("rightAligned");
    for (const char* text : {"0", "-5.61353006594207e-10", "0.627905195293134", "-123456.789", "1.5E+20", "4.01"}) {
      QTest::addRow("right %s", text) << QString::fromLatin1(text) << true;
      QTest::addRow("left %s", text) << QString::fromLatin1(text) << false;
    }
  }

  void displayBoxLooksAsALineEdit() {
    // A display's box draws a number itself; it must look, pixel for pixel,
    // as a line edit of the same style, and a click in it must land on the
    // same character.
    QFETCH(QString, text);
    QFETCH(bool, rightAligned);
    QWidget window;
    const auto [focus, box, plain] = ShowBoxBesidePlain(window, "txtTime", rightAligned);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    box->setText(text);
    plain->setText(text);
    const QImage shown = box->grab().toImage(), expected = plain->grab().toImage();
    QCOMPARE(shown.size(), expected.size());
    QVERIFY2(shown == expected, qPrintable(text));

    const QPoint at(box->width() - 20, box->height() / 2);
    QTest::mouseClick(box, Qt::LeftButton, {}, at);
    QTest::mouseClick(plain, Qt::LeftButton, {}, at);
    QCOMPARE(box->cursorPosition(), plain->cursorPosition());
  }

  void displayBoxKeepsUpWithATick_data() {
    QTest::addColumn<bool>("rightAligned");
    QTest::addColumn<int>("width");
    // A display's peak box is 97 px wide: a long number fitted to it fills it, into the line edit's margins.
    for (const int width : {150, 97}) {
      QTest::addRow("right %d px", width) << true << width;
      QTest::addRow("left %d px", width) << false << width;
    }
  }

  void displayBoxKeepsUpWithATick() {
    // A tick's numbers one after another: the screen must hold, pixel for
    // pixel, what a line edit given each number shows, though the box
    // repaints only from the first glyph that changed on and copies glyphs
    // it blended once; the number reads back at once, and the line edit's
    // text() follows once it may be read.
    QFETCH(bool, rightAligned);
    QFETCH(int, width);
    QWidget window;
    const auto [focus, box, plain] = ShowBoxBesidePlain(window, "txtAcc1", rightAligned, width);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    focus->setFocus();
    const char* ticks[] = {"0.627905195293134", "0.627905195301234", "0.627911", "-0.627911", "-0.617911",
                           "1.5E+20", "4.01", "4.02", "14.02", "0.000123456789", "0.000123456788"};
    for (const char* tick : ticks) {
      const QString number = QString::fromLatin1(tick);
      if (tick == ticks[5]) {
        // A new text colour halfway: what the box drew in the old one must not come back.
        for (QLineEdit* edit : {box, plain}) {
          QPalette coloured = edit->palette();
          coloured.setColor(QPalette::Text, QColor(200, 0, 0));
          edit->setPalette(coloured);
        }
      }
      ShowNumber(box, number);
      QCOMPARE(NumberText(box), number);
      QCoreApplication::processEvents();
      ShowNumber(plain, number);  // fitted as the box fits it
      const QImage expected = plain->grab().toImage();
      // The window as its backing store holds it: what the repaints of every tick so far left.
      const qreal ratio = expected.devicePixelRatio();
      const QImage screen = window.screen()->grabWindow(window.winId()).toImage();
      // Where the platform gives the screen in device pixels (not at every scale factor offscreen).
      if (screen.size() != window.size() * ratio) continue;
      QImage shown = screen.copy(QRect(box->pos() * ratio, box->size() * ratio)).convertToFormat(expected.format());
      shown.setDevicePixelRatio(ratio);
      QVERIFY2(shown == expected, tick);
    }
    // A tooltip asked for over a number only drawn gives its full text.
    const QString last = QString::fromLatin1(ticks[std::size(ticks) - 1]);
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(box, &help);
    QCOMPARE(box->toolTip(), last);
    QToolTip::hideText();
    SettleNumbers(window);
    QCOMPARE(box->text(), plain->text());
    QCOMPARE(box->accessibleDescription(), last);
    // A click takes the number too, with its full text as tooltip and description, and lands where a line edit's would.
    ShowNumber(box, QStringLiteral("2.5"));
    const QPoint at(box->width() - 20, box->height() / 2);
    QTest::mouseClick(box, Qt::LeftButton, {}, at);
    QCOMPARE(box->text(), QStringLiteral("2.5"));
    QCOMPARE(box->toolTip(), QStringLiteral("2.5"));
    QCOMPARE(box->accessibleDescription(), QStringLiteral("2.5"));
    // And a box the display hides.
    ShowNumber(box, QStringLiteral("3.5"));
    window.hide();
    QCOMPARE(box->text(), QStringLiteral("3.5"));
  }

  void copyGivesTheFullText() {
    QWidget window;
    QLabel* label = MakeLabel(&window, "lblOrgCycle1", QStringLiteral("0"), Qt::AlignRight, true);
    label->setGeometry(10, 40, 60, 20);
    QLineEdit* box = ShownBox(window, "txtVel", 60);
    box->setReadOnly(true);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const QString full = QStringLiteral("-5.61353006594207e-10");
    ShowNumber(box, full);
    ShowNumber(label, full);

    const QList<QWidget*> widgets{box, label};
    for (QWidget* widget : widgets) {
      QApplication::clipboard()->clear();
      QTest::mouseClick(widget, Qt::LeftButton);
      QCOMPARE(QApplication::focusWidget(), widget);
      QTest::keyClick(widget, Qt::Key_C, Qt::ControlModifier);
      QCOMPARE(QApplication::clipboard()->text(), full);
    }
    for (QWidget* widget : widgets) {
      QApplication::clipboard()->clear();
      bool copied = false;
      QTimer::singleShot(0, [&copied] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QAction* copy = menu ? menu->findChild<QAction*>(QStringLiteral("copyNumber")) : nullptr;
        if (copy) {
          copy->trigger();
          copied = true;
        }
        if (menu) menu->close();
      });
      QContextMenuEvent request(QContextMenuEvent::Mouse, widget->rect().center(),
                                widget->mapToGlobal(widget->rect().center()));
      QApplication::sendEvent(widget, &request);
      QVERIFY(copied);
      QCOMPARE(QApplication::clipboard()->text(), full);
    }
  }
};

QTEST_MAIN(NumberBoxTest)
#include "number_box_test.moc"
