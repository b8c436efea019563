// A picture box repaints only what a tick changed, and what it shows then is what a whole paint shows;
// a display's number box draws as a plain box does.
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QBackingStore>
#include <QTest>
#include <cmath>
#include <vector>

#include "common/gui/controls.h"
#include "common/gui/picture_box.h"
#include "common/gui/window_style.h"
#include "common/display/plot_geometry.h"

using sway::gui::PictureBox;
namespace plot = sway::plot;

namespace {

QImage Rgb(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }

// What the window's backing store holds of a widget: the sum of every partial repaint so far.
QImage OnScreen(const QWidget& widget) {
  const QWidget& window = *widget.window();
  QPaintDevice* device = window.backingStore()->paintDevice();
  if (device->devType() != QInternal::Image) return {};
  const auto& stored = *static_cast<const QImage*>(device);
  const qreal ratio = stored.devicePixelRatio();
  const QRectF logical(widget.mapTo(&window, QPoint(0, 0)), widget.size());
  return Rgb(stored.copy(QRectF(logical.topLeft() * ratio, logical.size() * ratio).toAlignedRect()));
}

// Pixels that differ by more than a rounding step in any channel.
int Differences(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return a.width() * a.height() + 1;
  int count = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      if (std::abs(qRed(p) - qRed(q)) > 2 || std::abs(qGreen(p) - qGreen(q)) > 2 || std::abs(qBlue(p) - qBlue(q)) > 2)
        ++count;
    }
  return count;
}

int RedPixels(const QImage& image) {
  const QImage rgb = Rgb(image);
  int count = 0;
  for (int y = 0; y < rgb.height(); ++y)
    for (int x = 0; x < rgb.width(); ++x)
      if (qRed(rgb.pixel(x, y)) > 200 && qGreen(rgb.pixel(x, y)) < 150) ++count;
  return count;
}

// A moving building in the way the display draws it: a column from the ground and the mass it carries.
void ShowFigureAt(PictureBox& box, double offsetTwips) {
  const double x = 1747.5 + offsetTwips;
  const plot::Line column{1747.5, 3240, x, 2240, plot::kLightBlue};
  const plot::Circle mass{x, 2040, 200, plot::kLightBlue};
  box.SetFigure({&column, 1}, {&mass, 1});
}

}  // namespace

class PictureBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void ticksOnScreenMatchAWholePaint();
  void movedFigureLeavesNothingBehind();
  void axesLieOverTheCurves();
  void linesDrawnUnseenAreKept();
  void drawnAsPathsShowsWhatThePixmapShows();
  void earlierRunLiesBeneath_data();
  void earlierRunLiesBeneath();
  void displayBoxDrawsAsAPlainBox_data();
  void displayBoxDrawsAsAPlainBox();
};

// Segments, a moving figure and fixed lines through 300 ticks, each repainted
// on its own: the screen ends up as a fresh paint of the whole box would be.
void PictureBoxTest::ticksOnScreenMatchAWholePaint() {
  QWidget window;
  auto* graph = new PictureBox(QStringLiteral("pctDis"), plot::kGraphWidth, plot::kGraphHeight, &window);
  auto* figure = new PictureBox(QStringLiteral("pctFig"), 3495, 3735, &window);
  figure->move(500, 0);  // a whole device pixel at every scale factor, as the crop of the screen needs
  for (const plot::Line& axis : plot::TwoMassAxes()) graph->AddFixedLine(axis);
  figure->AddFixedLine({120, 3240, 3360, 3240});
  window.resize(500 + figure->width(), figure->height());
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));

  constexpr int kSteps = 300;
  auto y = [](int step) { return plot::ValueY(std::sin(step * 0.07), 1.0); };
  for (int step = 0; step < kSteps; ++step) {
    graph->DrawLine({plot::StepX(step, kSteps), y(step), plot::StepX(step + 1, kSteps), y(step + 1), plot::kLightRed});
    ShowFigureAt(*figure, 900 * std::sin(step * 0.11));
    QApplication::processEvents();
  }
  QCOMPARE(Differences(OnScreen(*graph), Rgb(graph->grab().toImage())), 0);
  QCOMPARE(Differences(OnScreen(*figure), Rgb(figure->grab().toImage())), 0);
}

void PictureBoxTest::movedFigureLeavesNothingBehind() {
  QWidget window;
  PictureBox moved(QStringLiteral("moved"), 3495, 3735, &window), placed(QStringLiteral("placed"), 3495, 3735, &window);
  ShowFigureAt(moved, -800);
  ShowFigureAt(moved, 600);
  ShowFigureAt(placed, 600);
  QCOMPARE(Differences(Rgb(moved.Snapshot()), Rgb(placed.Snapshot())), 0);
}

// The zero line is drawn over a curve that runs along it: none of the curve shows.
void PictureBoxTest::axesLieOverTheCurves() {
  QWidget window;
  PictureBox graph(QStringLiteral("pctDis"), plot::kGraphWidth, plot::kGraphHeight, &window);
  const plot::Line alongZero{1000, plot::kZeroLevel, 6000, plot::kZeroLevel, plot::kLightRed};
  graph.DrawLine(alongZero);
  const int curve = RedPixels(graph.Snapshot());
  QVERIFY(curve > 0);
  for (const plot::Line& axis : plot::OneMassAxes()) graph.AddFixedLine(axis);
  QCOMPARE(RedPixels(graph.Snapshot()), 0);
}

// A box that is never painted, as in a display not yet shown, still shows
// every line it was given once it is, however many came in between.
void PictureBoxTest::linesDrawnUnseenAreKept() {
  QWidget window;
  PictureBox unseen(QStringLiteral("unseen"), plot::kGraphWidth, plot::kGraphHeight, &window);
  PictureBox painted(QStringLiteral("painted"), plot::kGraphWidth, plot::kGraphHeight, &window);
  constexpr int kSteps = 3000;  // more than the box holds back before drawing
  for (int step = 0; step < kSteps; ++step) {
    const plot::Line segment{plot::StepX(step, kSteps), 200.0 + step % 1600, plot::StepX(step + 1, kSteps),
                             200.0 + (step + 1) % 1600, step % 2 ? plot::kLightBlue : plot::kLightRed};
    unseen.DrawLine(segment);
    painted.DrawLine(segment);
    if (step % 100 == 0) painted.Snapshot();
  }
  QCOMPARE(Differences(Rgb(unseen.Snapshot()), Rgb(painted.Snapshot())), 0);
}

// A box drawn as paths (for a picture of the display) shows the curves,
// the bands beneath them and the axes over them as the pixmap does, forgets
// them at a clear, and drawn at half its size keeps each curve's own colour.
void PictureBoxTest::drawnAsPathsShowsWhatThePixmapShows() {
  QWidget window;
  PictureBox pixmap(QStringLiteral("pixmap"), plot::kGraphWidth, plot::kGraphHeight, &window);
  PictureBox paths(QStringLiteral("paths"), plot::kGraphWidth, plot::kGraphHeight, &window);
  paths.DrawAsPaths();
  constexpr int kSteps = 400;
  auto y = [](int step, double phase) { return plot::ValueY(std::sin(step * 0.05 + phase), 1.0); };
  for (PictureBox* box : {&pixmap, &paths}) {
    for (const plot::Line& axis : plot::OneMassAxes()) box->AddFixedLine(axis);
    for (int step = 0; step < kSteps; ++step) {
      const double x1 = plot::StepX(step, kSteps), x2 = plot::StepX(step + 1, kSteps);
      box->DrawLine({x1, y(step, 0), x2, y(step + 1, 0), plot::kLightRed});
      box->DrawBand({x1, y(step, 0.1), x2, y(step + 1, 0.1), plot::kLightBlue}, 3);
    }
  }
  const QImage drawn = Rgb(pixmap.Snapshot());
  QVERIFY(RedPixels(drawn) > kSteps / 2);
  // Where a path's joins round a pixel otherwise than its segments' ends: a few of the pixels drawn.
  const QRgb ground = drawn.pixel(drawn.width() / 3, 3 * static_cast<int>(pixmap.devicePixelRatioF()));
  int inked = 0;
  for (int y0 = 0; y0 < drawn.height(); ++y0)
    for (int x0 = 0; x0 < drawn.width(); ++x0) inked += drawn.pixel(x0, y0) != ground;
  const int differences = Differences(drawn, Rgb(paths.Snapshot()));
  QVERIFY2(differences * 20 < inked, qPrintable(QStringLiteral("%1 of %2").arg(differences).arg(inked)));

  QImage half(paths.size() / 2, QImage::Format_RGB32);
  half.fill(Qt::white);
  {
    QPainter painter(&half);
    painter.scale(0.5, 0.5);
    paths.render(&painter);
  }
  int pureRed = 0;
  for (int y0 = 0; y0 < half.height(); ++y0)
    for (int x0 = 0; x0 < half.width(); ++x0) pureRed += half.pixel(x0, y0) == qRgb(255, 0, 0);
  QVERIFY(pureRed > half.width() / 2);

  paths.Clear();
  QCOMPARE(RedPixels(paths.Snapshot()), 0);
}

void PictureBoxTest::earlierRunLiesBeneath_data() {
  QTest::addColumn<bool>("asPaths");
  QTest::addRow("pixmap") << false;
  QTest::addRow("paths") << true;
}

// An earlier run's lines, drawn at once in their tone, lie beneath a current
// line that crosses them afterwards, in the pixmap and as paths alike.
void PictureBoxTest::earlierRunLiesBeneath() {
  QFETCH(bool, asPaths);
  QWidget window;
  PictureBox graph(QStringLiteral("pctDis"), plot::kGraphWidth, plot::kGraphHeight, &window);
  if (asPaths) graph.DrawAsPaths();
  const int tone = plot::ComparedTone(plot::kLightRed, 0);
  const std::vector<plot::Line> earlier{{1000, 1000, 3000, 1000, tone}, {3000, 1000, 6000, 1000, tone}};
  graph.DrawLines(earlier);
  graph.DrawLine({4500, 500, 4500, 1500, plot::kLightRed});
  const QImage drawn = Rgb(graph.Snapshot());
  const plot::Rgb rgb = plot::ComparedToneColor(tone);
  const auto toneIn = [&](int column) {
    int count = 0;
    for (int row = 0; row < drawn.height(); ++row) count += drawn.pixel(column, row) == qRgb(rgb.red, rgb.green, rgb.blue);
    return count;
  };
  const double ratio = graph.devicePixelRatioF();
  QVERIFY(toneIn(static_cast<int>((2000 / 15 + 2) * ratio)) > 0);
  QCOMPARE(toneIn(static_cast<int>((4500 / 15 + 2) * ratio)), 0);
  QVERIFY(RedPixels(drawn) > 0);
}

void PictureBoxTest::displayBoxDrawsAsAPlainBox_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("focused");
  QTest::newRow("number") << QStringLiteral("-1.87117668864736") << false;
  QTest::newRow("zero") << QStringLiteral("0") << false;
  QTest::newRow("focused") << QStringLiteral("12.5") << true;
}

// The display's box keeps its panel in a picture and fills its corners itself;
// on the screen it shows what a plain box shows, first and every time after.
void PictureBoxTest::displayBoxDrawsAsAPlainBox() {
  QFETCH(QString, text);
  QFETCH(bool, focused);
  QWidget window;
  QLineEdit* display = sway::gui::PlaceNumberBox(&window, "txtDis1", QRect(10, 10, 106, 20));
  auto* plain = new QLineEdit(&window);
  plain->setGeometry(10, 40, 106, 20);
  auto* elsewhere = new QLineEdit(&window);  // where the focus rests when the boxes have none
  elsewhere->setGeometry(10, 70, 106, 20);
  plain->setAlignment(display->alignment());
  for (QLineEdit* box : {display, plain}) {
    box->setReadOnly(true);
    box->setText(text);
    box->setCursorPosition(0);
  }
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  auto shown = [&](QLineEdit* box) {
    (focused ? box : elsewhere)->setFocus();
    box->repaint();
    return OnScreen(*box);
  };
  const QImage first = shown(display), plainly = shown(plain), again = shown(display);
  QCOMPARE(Differences(first, plainly), 0);
  QCOMPARE(Differences(again, plainly), 0);
}

QTEST_MAIN(PictureBoxTest)
#include "picture_box_test.moc"
