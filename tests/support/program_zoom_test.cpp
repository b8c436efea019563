// A program's windows zoomed live from the menu: the main window and its
// controls in proportion at 150 % and exactly as before at 100 % again, a
// running display zoomed mid-run without losing a step, and the menu's access
// key clear of every control's in both languages. Built once per program, run
// at each screen scale factor, which the zoom multiplies.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <map>
#include <memory>

#include "common/gui/kept_settings.h"
#include "common/gui/language.h"
#include "common/gui/message_box.h"
#include "common/gui/picture_box.h"
#include "common/gui/window_style.h"
#include "common/gui/zoom.h"
#include "language_profile.h"
#include "support/caption_room.h"
#include "support/high_dpi.h"
#include "support/language_checks.h"
#include "support/top_levels.h"

using sway::Language;
Q_DECLARE_METATYPE(sway::Language)
using sway::gui::MessageAnswer;
using sway::gui::MessageRequest;
using namespace sway::testing;

namespace {

// Every control's place but Qt's own hidden helpers' (the menu bar's overflow button, placed only when shown).
QStringList Places(const QWidget& window) {
  QStringList places = PlacesOf(window);
  places.removeIf([](const QString& place) { return place.startsWith(QStringLiteral("qt_")); });
  return places;
}

// A place as a message writes it.
QString Place(const QRect& place) {
  return QStringLiteral("%1,%2 %3x%4").arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height());
}

// 1.5 times a length at 100 %, give or take what a layout makes of glyphs hinted at another size.
bool AtOneAndAHalf(int zoomed, int at100) { return std::abs(zoomed - 1.5 * at100) <= std::max(2.0, 0.03 * at100); }

// The access key of a caption ("解析開始(&A)" has A), upper case; none for a caption without one.
QChar AccessKey(const QString& caption) {
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != QLatin1Char('&')) continue;
    if (caption[i + 1] == QLatin1Char('&')) {
      ++i;
      continue;
    }
    return caption[i + 1].toUpper();
  }
  return {};
}

}  // namespace

class ZoomSwitchTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { sway::gui::PrepareApplication(*qApp); }
  void init();
  void cleanup();
  void mainWindowGrowsInProportionAndComesBack();
  void runningDisplayZoomsWithoutLosingAStep();
  void zoomKeyTakesNoControlsLetter_data();
  void zoomKeyTakesNoControlsLetter();

 private:
  QTemporaryDir settings_;
  std::unique_ptr<profile::MainWindow> window_;
};

void ZoomSwitchTest::init() {
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_.path());
  sway::gui::KeepSettingsBetweenSessions(true);
  sway::gui::SetMessageHandler([](const MessageRequest&) { return MessageAnswer::Ok; });
  window_ = std::make_unique<profile::MainWindow>();
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void ZoomSwitchTest::cleanup() {
  sway::gui::SetZoom(1.0);
  sway::gui::ChooseLanguage(Language::Japanese);
  if (QWidget* display = TopLevel(QStringLiteral("frmPicture"), Shown::Only)) display->close();
  window_.reset();
  QTest::qWait(0);
  sway::gui::SetMessageHandler(nullptr);
  sway::gui::KeepSettingsBetweenSessions(false);
}

void ZoomSwitchTest::mainWindowGrowsInProportionAndComesBack() {
  QCOMPARE(sway::gui::StartZoom(), 100);
  const QStringList places = Places(*window_);
  const QSize size = window_->size();
  auto* start = window_->findChild<QPushButton*>(QStringLiteral("cmdStart"));
  auto* frame = window_->findChild<QGroupBox*>();  // the first frame of boxes
  QVERIFY(start && frame);
  const QRect button = start->geometry(), values = frame->geometry();
  const double points = start->font().pointSizeF();

  window_->findChild<QAction*>(QStringLiteral("mnuZoom150"))->trigger();
  Settle();
  QCOMPARE(sway::gui::StartZoom(), 150);
  // The message made at the check: a pointer into a text made inside the lambda would not outlive it.
  const auto report = [&] {
    return QStringLiteral("window %1x%2 from %3x%4, button %5 from %6")
        .arg(window_->width())
        .arg(window_->height())
        .arg(size.width())
        .arg(size.height())
        .arg(Place(start->geometry()), Place(button));
  };
  QVERIFY2(AtOneAndAHalf(window_->width(), size.width()) && AtOneAndAHalf(window_->height(), size.height()),
           qPrintable(report()));
  for (const auto& [zoomed, at100] : {std::pair{start->geometry(), button}, std::pair{frame->geometry(), values}})
    QVERIFY2(AtOneAndAHalf(zoomed.x(), at100.x()) && AtOneAndAHalf(zoomed.y(), at100.y()) &&
                 AtOneAndAHalf(zoomed.width(), at100.width()) && AtOneAndAHalf(zoomed.height(), at100.height()),
             qPrintable(report()));
  QCOMPARE(start->font().pointSizeF(), 1.5 * points);
  const QStringList noRoom = sway::gui::testing::CaptionsWithoutRoom(*window_);
  QVERIFY2(noRoom.isEmpty(), qPrintable(noRoom.join(QStringLiteral("; "))));

  window_->findChild<QAction*>(QStringLiteral("mnuZoom100"))->trigger();
  Settle();
  QCOMPARE(Places(*window_), places);
  QCOMPARE(start->font().pointSizeF(), points);
  QCOMPARE(sway::gui::StartZoom(), 100);
}

// Zoomed from the display's own context menu while its animation runs: the same run goes on, drawn anew at
// the new size from every step shown so far, and comes back to its places at 100 %.
void ZoomSwitchTest::runningDisplayZoomsWithoutLosingAStep() {
  window_->findChild<QRadioButton*>(QString::fromLatin1(profile::kCoreCaptionOption))->setChecked(true);
  window_->findChild<QPushButton*>(QStringLiteral("cmdStart"))->click();
  QWidget* display = nullptr;
  QTRY_VERIFY((display = TopLevel(QStringLiteral("frmPicture"), Shown::Only)) != nullptr);
  auto* timer = window_->findChild<QTimer*>(QStringLiteral("Timer1"));
  timer->setInterval(5);
  QTRY_VERIFY_WITH_TIMEOUT(window_->State().StepIndex >= 40, 20000);
  const QStringList places = Places(*display);
  auto* graph = display->findChild<sway::gui::PictureBox*>(QStringLiteral("pctAcc"));
  auto* exit = display->findChild<QPushButton*>(QStringLiteral("cmdExit"));
  QVERIFY(graph && exit);
  const QSize size = display->size(), graphSize = graph->size();
  const QRect exitPlace = exit->geometry();

  auto* zoom = display->findChild<QAction*>(QStringLiteral("mnuZoom150"));
  QVERIFY(zoom);
  zoom->trigger();
  const int stepAtZoom = window_->State().StepIndex;
  QVERIFY(timer->isActive());
  QCOMPARE(display->size(), QSize(sway::gui::Zoomed(size.width()), sway::gui::Zoomed(size.height())));
  QCOMPARE(graph->size(), QSize(sway::gui::Zoomed(graphSize.width()), sway::gui::Zoomed(graphSize.height())));
  QCOMPARE(exit->geometry(), sway::gui::Zoomed(exitPlace));
  // The curves so far are there at once, across the graph as far as the run has gone.
  const QRect curves = Bounds(graph->Snapshot(), IsCurve);
  QVERIFY(!curves.isEmpty());
  QTRY_VERIFY_WITH_TIMEOUT(window_->State().StepIndex >= stepAtZoom + 40, 20000);
  QVERIFY(Bounds(graph->Snapshot(), IsCurve).right() > curves.right());

  sway::gui::SetZoom(1.0);
  Settle();
  timer->stop();
  QCOMPARE(Places(*display), places);
}

void ZoomSwitchTest::zoomKeyTakesNoControlsLetter_data() {
  QTest::addColumn<Language>("language");
  QTest::addRow("Japanese") << Language::Japanese;
  QTest::addRow("English") << Language::English;
}

// Alt and a letter goes to one place only: the menus' titles and the window's captions each take their own.
void ZoomSwitchTest::zoomKeyTakesNoControlsLetter() {
  QFETCH(Language, language);
  sway::gui::ChooseLanguage(language);
  Settle();
  std::map<QChar, QStringList> takers;
  const auto take = [&takers](const QString& caption, const QString& who) {
    if (const QChar key = AccessKey(caption); !key.isNull()) takers[key] << who;
  };
  for (const QWidget* control : ControlsOf(*window_)) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) take(button->text(), control->objectName());
    if (const auto* label = qobject_cast<const QLabel*>(control)) take(label->text(), control->objectName());
    if (const auto* group = qobject_cast<const QGroupBox*>(control)) take(group->title(), control->objectName());
  }
  const auto* bar = window_->findChild<QMenuBar*>(QStringLiteral("mnuBar"));
  QVERIFY(bar);
  for (const QAction* menu : bar->actions()) take(menu->text(), menu->menu() ? menu->menu()->objectName() : QString());
  const auto* zoom = window_->findChild<QMenu*>(QStringLiteral("mnuZoom"));
  QVERIFY(zoom);
  QCOMPARE(AccessKey(zoom->title()), QLatin1Char('Z'));
  for (const auto& [key, who] : takers) QVERIFY2(who.size() == 1, qPrintable(QString(key) + ": " + who.join(", ")));
}

QTEST_MAIN(ZoomSwitchTest)
#include "program_zoom_test.moc"
