// The zoom menu and its kept choice; the style's lengths, a fixed place and a
// picture box's drawing at another zoom and back.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <cmath>

#include "common/display/plot_geometry.h"
#include "common/gui/kept_settings.h"
#include "common/gui/picture_box.h"
#include "common/gui/window_style.h"
#include "common/gui/zoom.h"

using namespace sway::gui;
namespace plot = sway::plot;

namespace {

// Device rows and columns of a red line in a box's picture, and whether every pixel of it is the line's own
// colour (a blown-up or blurred picture blends it with the ground at its edges).
struct Ink {
  QRect bounds;
  bool crisp = true;
};

Ink RedInk(const PictureBox& box) {
  const QImage image = box.Snapshot().convertToFormat(QImage::Format_RGB32);
  const plot::Rgb red = plot::PaletteColor(plot::kLightRed);
  Ink ink;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      if (pixel == qRgb(red.red, red.green, red.blue))
        ink.bounds |= QRect(x, y, 1, 1);
      else if (qRed(pixel) - qGreen(pixel) > 30)
        ink.crisp = false;
    }
  return ink;
}

}  // namespace

class ZoomTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { PrepareApplication(*qApp); }
  void cleanup() {
    SetZoom(1.0);
    KeepSettingsBetweenSessions(false);
  }

  void menuOffersThreeZoomsAndKeepsTheChoice();
  void startZoomIsTheKeptChoiceElse100_data();
  void startZoomIsTheKeptChoiceElse100();
  void styleLengthsZoomOnce();
  void fixedPlaceFollowsAndComesBack();
  void pictureBoxDrawsTheSameCurveAtTheDoubledPlace();
};

void ZoomTest::menuOffersThreeZoomsAndKeepsTheChoice() {
  QTemporaryDir settings;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
  KeepSettingsBetweenSessions(true);
  QWidget window;
  QMenuBar bar(&window);
  QMenu* menu = AddZoomMenu(bar);
  QCOMPARE(menu->objectName(), QStringLiteral("mnuZoom"));
  QCOMPARE(menu->title(), QStringLiteral("表示倍率(&Z)"));
  QStringList items, checked;
  for (QAction* action : menu->actions()) {
    items << action->objectName() + QLatin1Char('=') + action->text();
    QVERIFY(action->isCheckable());
    if (action->isChecked()) checked << action->objectName();
  }
  QCOMPARE(items, QStringList({"mnuZoom100=100 %", "mnuZoom150=150 %", "mnuZoom200=200 %"}));
  QCOMPARE(checked, QStringList{"mnuZoom100"});

  window.findChild<QAction*>(QStringLiteral("mnuZoom150"))->trigger();
  QCOMPARE(Zoom(), 1.5);
  QCOMPARE(StartZoom(), 150);  // kept for either program's next session
  QCOMPARE(QSettings(QStringLiteral("sway"), QStringLiteral("sway")).value(QStringLiteral("zoom")).toInt(), 150);
  // Only one checked, and it follows a zoom chosen elsewhere (the other main window's menu).
  SetZoom(2.0);
  checked.clear();
  for (QAction* action : menu->actions())
    if (action->isChecked()) checked << action->objectName();
  QCOMPARE(checked, QStringList{"mnuZoom200"});
}

void ZoomTest::startZoomIsTheKeptChoiceElse100_data() {
  QTest::addColumn<bool>("keeping");
  QTest::addColumn<QVariant>("kept");
  QTest::addColumn<int>("expected");
  QTest::addRow("nothing kept") << true << QVariant() << 100;
  QTest::addRow("200 kept") << true << QVariant(200) << 200;
  QTest::addRow("an unknown zoom kept") << true << QVariant(175) << 100;
  QTest::addRow("not a number kept") << true << QVariant(QStringLiteral("big")) << 100;
  QTest::addRow("keeping off, 150 kept") << false << QVariant(150) << 100;
}

void ZoomTest::startZoomIsTheKeptChoiceElse100() {
  QFETCH(bool, keeping);
  QFETCH(QVariant, kept);
  QFETCH(int, expected);
  QTemporaryDir settings;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
  if (kept.isValid()) QSettings(QStringLiteral("sway"), QStringLiteral("sway")).setValue(QStringLiteral("zoom"), kept);
  KeepSettingsBetweenSessions(keeping);
  QCOMPARE(StartZoom(), expected);
}

// A layout's margin is the style's default margin: zoomed once, not once for each asking.
void ZoomTest::styleLengthsZoomOnce() {
  QWidget widget;
  const auto metric = [&widget](QStyle::PixelMetric which) {
    return widget.style()->pixelMetric(which, nullptr, &widget);
  };
  const int margin = metric(QStyle::PM_LayoutLeftMargin), indicator = metric(QStyle::PM_IndicatorWidth);
  const QFont font = QApplication::font();
  SetZoom(1.5);
  QCOMPARE(metric(QStyle::PM_LayoutLeftMargin), static_cast<int>(std::lround(margin * 1.5)));
  QCOMPARE(metric(QStyle::PM_IndicatorWidth), static_cast<int>(std::lround(indicator * 1.5)));
  QCOMPARE(QApplication::font().pointSizeF(), font.pointSizeF() * 1.5);
  SetZoom(1.0);
  QCOMPARE(metric(QStyle::PM_LayoutLeftMargin), margin);
  QCOMPARE(QApplication::font(), font);
}

void ZoomTest::fixedPlaceFollowsAndComesBack() {
  QWidget window;
  auto* child = new QWidget(&window);
  PlaceAt(*child, QRect(7, 11, 101, 33));
  FixSizeAt(window, QSize(300, 201));
  SetZoom(1.5);
  QCOMPARE(child->geometry(), QRect(11, 17, 152, 50));  // each edge and length rounded apart
  QCOMPARE(window.size(), QSize(450, 302));
  SetZoom(2.0);
  QCOMPARE(child->geometry(), QRect(14, 22, 202, 66));
  SetZoom(1.0);
  QCOMPARE(child->geometry(), QRect(7, 11, 101, 33));
  QCOMPARE(window.size(), QSize(300, 201));
}

// A line drawn at 100 % shows at 200 % where twice its place is, twice as wide, in whole device pixels of
// its colour: the drawing made again, not its bitmap blown up. Back at 100 % the picture is the first one.
void ZoomTest::pictureBoxDrawsTheSameCurveAtTheDoubledPlace() {
  QWidget window;
  auto* box = new PictureBox(QStringLiteral("pctTest"), 3000, 1500, &window);  // 200 x 100 pixels at 100 %
  MoveAt(*box, {0, 0});
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  box->DrawLine({300, 600, 2700, 600, plot::kLightRed});  // 20 to 180 pixels along, 40 down
  const QImage first = box->Snapshot();
  const Ink at100 = RedInk(*box);
  QCOMPARE(at100.bounds, QRect(22, 42, 161, 1));  // the border's 2 pixels, then the line's

  SetZoom(2.0);
  QCOMPARE(box->size(), QSize(400, 200));
  const Ink at200 = RedInk(*box);
  QVERIFY(at200.crisp);
  // The line lies along y = 42 (a one-pixel line in the row below it): at 200 % two rows about y = 84.
  QCOMPARE(at200.bounds.top(), 83);
  QCOMPARE(at200.bounds.height(), 2);
  QVERIFY(std::abs(at200.bounds.left() - 2 * at100.bounds.left()) <= 1);
  QVERIFY(std::abs(at200.bounds.right() - 2 * at100.bounds.right()) <= 2);
  // Drawn at 200 %: 20 pixels at 100 % further down are 40 here.
  box->DrawLine({300, 900, 2700, 900, plot::kLightRed});
  QCOMPARE(RedInk(*box).bounds.bottom(), at200.bounds.bottom() + 40);

  box->Clear();
  box->DrawLine({300, 600, 2700, 600, plot::kLightRed});
  SetZoom(1.0);
  QCOMPARE(box->Snapshot(), first);
}

QTEST_MAIN(ZoomTest)
#include "zoom_test.moc"
