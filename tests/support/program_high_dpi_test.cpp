// A program's main window and display window at the screen's scale factor:
// drawn at the device's resolution, in proportion, with Japanese glyphs.
// Built once per program; high_dpi_profile.h says what that program draws.
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <memory>

#include "common/gui/message_box.h"
#include "common/gui/picture_box.h"
#include "common/gui/window_style.h"
#include "common/plot_geometry.h"
#include "high_dpi_profile.h"
#include "support/high_dpi.h"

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

QWidget* TopLevel(const QString& name) {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->objectName() == name) return widget;
  return nullptr;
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

QTEST_MAIN(HighDpiTest)
#include "program_high_dpi_test.moc"
