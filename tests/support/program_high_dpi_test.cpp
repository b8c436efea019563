// A program's main window and display window at the screen's scale factor:
// drawn at the device's resolution, in proportion, with Japanese glyphs.
// Built once per program; high_dpi_profile.h says what that program draws.
#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <memory>
#include <vector>

#include "common/exact/exact_overlay.h"
#include "common/gui/accuracy_controls.h"
#include "common/gui/message_box.h"
#include "common/gui/picture_box.h"
#include "common/gui/window_style.h"
#include "common/display/plot_geometry.h"
#include "high_dpi_profile.h"
#include "support/high_dpi.h"
#include "support/top_levels.h"

using sway::gui::MessageAnswer;
using sway::gui::MessageRequest;
using namespace sway::testing;

namespace {

constexpr double kBorder = 2;  // a picture box's sunken border, logical pixels

// Logical pixels inside a picture box of a point given in twips.
double BoxPixels(double twips) { return twips / sway::gui::kTwipsPerPixel + kBorder; }

// An enlarged 1x picture repeats every row and column factor times; one
// drawn at the device's resolution does not. Only whole factors tell.
bool DrawnAtDeviceResolution(const QImage& picture) {
  const double factor = ScaleFactor();
  const int whole = static_cast<int>(std::lround(factor));
  if (whole < 2 || std::abs(factor - whole) > 1e-9) return true;
  const QImage image = picture.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y + 1 < image.height(); y += whole)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != image.pixel(x, y + 1)) return true;
  return false;
}

// The drawing inside a picture box's border: the border is the style's and
// is always drawn at the device's resolution.
QImage Drawing(const QImage& box) {
  const int border = static_cast<int>(std::lround(kBorder * ScaleFactor()));
  return box.copy(box.rect().adjusted(border, border, -border, -border));
}

}  // namespace

class HighDpiTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { sway::gui::PrepareApplication(*qApp); }
  void init();
  void cleanup();
  void mainWindowScales();
  void displayScales();
  void exactCurveShows_data();
  void exactCurveShows();

 private:
  std::unique_ptr<profile::MainWindow> window_;
};

void HighDpiTest::init() {
  window_ = std::make_unique<profile::MainWindow>();
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void HighDpiTest::cleanup() {
  window_.reset();
  QTest::qWait(0);  // deferred deletions of closed windows
  sway::gui::SetMessageHandler(nullptr);
}

void HighDpiTest::mainWindowScales() {
  const QPixmap shot = Screenshot(*window_, profile::kName + QStringLiteral("-main"));
  QCOMPARE(shot.devicePixelRatio(), ScaleFactor());
  QVERIFY(InProportion(shot.width(), window_->width(), 1));
  QVERIFY(InProportion(shot.height(), window_->height(), 1));

  auto* label = window_->findChild<QLabel*>(QStringLiteral("lblTs"));
  QVERIFY(label);
  const TextInk ink = MeasureText(*label, label->text());
  QVERIFY2(InProportion(ink.device.height(), ink.logical.height(), 2 + 0.1 * ink.device.height()),
           qPrintable(QStringLiteral("ink %1 px high for a %2 px font").arg(ink.device.height()).arg(ink.logical.height())));
  QVERIFY2(InProportion(ink.device.width(), ink.logical.width(), 2 + 0.1 * ink.device.width()),
           qPrintable(QStringLiteral("ink %1 px wide for %2 px of text").arg(ink.device.width()).arg(ink.logical.width())));
  QVERIFY(DrawnAtDeviceResolution(label->grab().toImage()));

  // The font the windows ask for is not installed: a substitute draws every caption.
  const QString requested = QStringLiteral("ＭＳ ゴシック");
  QCOMPARE(window_->font().family(), requested);
  QVERIFY2(QFont::substitutes(requested).contains(QFontInfo(window_->font()).family(), Qt::CaseInsensitive),
           qPrintable(QFontInfo(window_->font()).family() + QStringLiteral(" not among ") +
                      QFont::substitutes(requested).join(QStringLiteral(", "))));
  QCOMPARE(MissingGlyphs(*window_), QString());
}

void HighDpiTest::displayScales() {
  QImage figure, graph;
  QPixmap shot;
  int stepCount = 0;
  bool ended = false;
  sway::gui::SetMessageHandler([&](const MessageRequest& request) {
    if (request.title == QStringLiteral("解析終了") && !ended) {  // the end of the animation
      ended = true;
      QWidget* display = TopLevel(QStringLiteral("frmPicture"));
      if (!display) return MessageAnswer::Ok;
      shot = Screenshot(*display, profile::kName + QStringLiteral("-picture"));
      figure = display->findChild<sway::gui::PictureBox*>(QStringLiteral("pctFig"))->Snapshot();
      graph = display->findChild<sway::gui::PictureBox*>(QStringLiteral("pctDis"))->Snapshot();
      stepCount = window_->State().StepCount;
    }
    return MessageAnswer::Ok;
  });
  window_->findChild<QLineEdit*>(QStringLiteral("txtTl"))->setText(QString::fromLatin1(profile::kDuration));
  window_->findChild<QPushButton*>(QStringLiteral("cmdStart"))->click();
  // The picture, not the pace, is under test: tick as fast as the timer allows.
  window_->findChild<QTimer*>(QStringLiteral("Timer1"))->setInterval(1);
  QTRY_VERIFY_WITH_TIMEOUT(ended, 60000);
  QVERIFY(!shot.isNull());
  QCOMPARE(shot.devicePixelRatio(), ScaleFactor());
  const double factor = ScaleFactor();

  // The figure: each mass's top and width where only its circle is drawn.
  for (const profile::MassMark& mass : profile::kMasses) {
    const double centreY = BoxPixels(mass.centreYTwips);
    const double radius = mass.radiusTwips / sway::gui::kTwipsPerPixel;
    const QRect upperHalf(0, 0, figure.width(), static_cast<int>(centreY * factor));
    const QRect circle = Bounds(figure, mass.colour, upperHalf);
    QVERIFY2(InProportion(circle.top(), centreY - radius, 1 + factor),
             qPrintable(QStringLiteral("mass top at %1 device px").arg(circle.top())));
    QVERIFY2(InProportion(circle.width(), 2 * radius, 1 + 2 * factor),
             qPrintable(QStringLiteral("mass %1 device px wide").arg(circle.width())));
  }

  // The displacement graph: the curve up to the last step, reaching the
  // graph's scale (the peak) above or below the zero line, and the vertical
  // axis one drawing pixel wide where neither curve nor tick is. (Each tick
  // draws the axes again, over the curve's start along the zero line.)
  const QRect curve = Bounds(graph, IsCurve);
  QVERIFY2(InProportion(curve.right(), BoxPixels(sway::plot::StepX(stepCount - 1, stepCount)), 1 + factor),
           qPrintable(QStringLiteral("curve ends at %1 device px").arg(curve.right())));
  const double top = BoxPixels(sway::plot::kZeroLevel - sway::plot::kHalfHeight);
  const double bottom = BoxPixels(sway::plot::kZeroLevel + sway::plot::kHalfHeight);
  QVERIFY2(InProportion(curve.top(), top, 1 + factor) || InProportion(curve.bottom(), bottom, 1 + factor),
           qPrintable(QStringLiteral("curve from %1 to %2 device px").arg(curve.top()).arg(curve.bottom())));
  const double axisX = BoxPixels(sway::plot::kTimeOrigin);
  const int axisWeight = CountInRow(graph, IsDark, static_cast<int>(BoxPixels(400) * factor),
                                    static_cast<int>((axisX - 4) * factor), static_cast<int>((axisX + 4) * factor));
  QVERIFY2(axisWeight >= std::floor(factor) && axisWeight <= std::ceil(factor),
           qPrintable(QStringLiteral("axis %1 device px wide").arg(axisWeight)));
  QVERIFY(DrawnAtDeviceResolution(Drawing(graph)));
  QVERIFY(DrawnAtDeviceResolution(Drawing(figure)));
}

void HighDpiTest::exactCurveShows_data() {
  QTest::addColumn<bool>("on");
  QTest::addRow("overlay off") << false;
  QTest::addRow("overlay on") << true;
}

// The start-up run's small time step puts the computed curve on the exact one
// to the pixel: the exact band still shows along it, on either side, and each
// graph with a band says what the band and the lines are, only while it is on.
void HighDpiTest::exactCurveShows() {
  QFETCH(bool, on);
  auto* toggle = window_->findChild<QAction*>(QStringLiteral("mnuExact"));
  QVERIFY(toggle);
  toggle->setChecked(on);
  QImage graph;
  QRect legendArea;  // in the graph's device pixels
  std::vector<bool> legendsShown;
  bool ended = false;
  sway::gui::SetMessageHandler([&](const MessageRequest& request) {
    if (request.title == QStringLiteral("解析終了") && !ended) {
      ended = true;
      QWidget* display = TopLevel(QStringLiteral("frmPicture"));
      if (!display) return MessageAnswer::Ok;
      Screenshot(*display, profile::kName + (on ? QStringLiteral("-exact-on") : QStringLiteral("-exact-off")));
      for (auto* box : display->findChildren<sway::gui::PictureBox*>()) {
        if (box->objectName() == QStringLiteral("pctFig")) continue;
        auto* legend = box->findChild<QWidget*>(QStringLiteral("lblLegend"));
        legendsShown.push_back(legend && legend->isVisible());
        if (box->objectName() != QStringLiteral("pctDis")) continue;
        graph = box->Snapshot().convertToFormat(QImage::Format_RGB32);
        if (legend) {
          const QRectF logical(legend->geometry());
          legendArea = QRectF(logical.topLeft() * ScaleFactor(), logical.size() * ScaleFactor()).toAlignedRect();
        }
      }
    }
    return MessageAnswer::Ok;
  });
  window_->findChild<QLineEdit*>(QStringLiteral("txtTl"))->setText(QString::fromLatin1(profile::kDuration));
  window_->findChild<QPushButton*>(QStringLiteral("cmdStart"))->click();
  window_->findChild<QTimer*>(QStringLiteral("Timer1"))->setInterval(1);
  QTRY_VERIFY_WITH_TIMEOUT(ended, 60000);
  QVERIFY(!graph.isNull());

  // Each graph but the input's draws exact curves and has the legend.
  QCOMPARE(legendsShown.size(), std::size_t{4});
  for (std::size_t g = 0; g < legendsShown.size(); ++g) QCOMPARE(legendsShown[g], on && g > 0);

  // Along the displacement curve, column by column outside the legend: the
  // exact band's pixels lie within a band's width above or below the line.
  const sway::plot::Rgb rgb = sway::plot::PaletteColor(sway::kExactColour);
  const auto isExact = [&](QRgb pixel) {
    return std::abs(qRed(pixel) - rgb.red) <= 8 && std::abs(qGreen(pixel) - rgb.green) <= 8 &&
           std::abs(qBlue(pixel) - rgb.blue) <= 8;
  };
  const int reach = static_cast<int>(std::ceil(sway::gui::kExactBandWeight * ScaleFactor()));
  int columns = 0, banded = 0;
  for (int x = 0; x < graph.width(); ++x) {
    if (legendArea.left() <= x && x <= legendArea.right()) continue;
    int top = graph.height(), bottom = -1;
    for (int y = 0; y < graph.height(); ++y)
      if (IsCurve(graph.pixel(x, y))) top = std::min(top, y), bottom = std::max(bottom, y);
    if (bottom < 0) continue;
    ++columns;
    bool above = false, below = false;
    for (int d = 1; d <= reach; ++d) {
      above = above || (top - d >= 0 && isExact(graph.pixel(x, top - d)));
      below = below || (bottom + d < graph.height() && isExact(graph.pixel(x, bottom + d)));
    }
    banded += above && below ? 1 : 0;
  }
  QVERIFY(columns > graph.width() / 2);
  QVERIFY2(on ? banded > columns * 9 / 10 : banded == 0,
           qPrintable(QStringLiteral("band on both sides in %1 of %2 columns").arg(banded).arg(columns)));
}

QTEST_MAIN(HighDpiTest)
#include "program_high_dpi_test.moc"
