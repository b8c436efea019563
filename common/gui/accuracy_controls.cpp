#include "common/gui/accuracy_controls.h"

#include <QCoreApplication>
#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <vector>

#include "common/gui/controls.h"
#include "common/gui/language.h"
#include "common/gui/message_box.h"
#include "common/gui/picture_box.h"
#include "common/gui/zoom.h"
#include "common/exact/exact_overlay.h"
#include "common/display/plot_geometry.h"

namespace sway::gui {
namespace {

constexpr double kStatusHeight = 300.0;  // twips
constexpr double kStatusMargin = 120.0;  // twips, left, right and below

QColor PaletteQColor(int colour) {
  const plot::Rgb rgb = plot::PaletteColor(colour);
  return {rgb.red, rgb.green, rgb.blue};
}

// A graph's legend while the overlay is on: a short stroke of each computed
// curve's colour before "計算値", a piece of the exact band before "厳密解",
// on the graph's ground a little veiled so a curve passing under it still shows.
class ExactLegend : public QWidget {
 public:
  ExactLegend(QWidget* graph, std::span<const int> computedColours)
      : QWidget(graph), computedColours_(computedColours.begin(), computedColours.end()) {
    setObjectName(QStringLiteral("lblLegend"));
    setAttribute(Qt::WA_TransparentForMouseEvents);  // the graph's context menu stays under it
    Fit();
  }

 protected:
  // At a zoom too: its words and strokes take their new size.
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::LanguageChange) Fit();
    else if (event->type() == QEvent::FontChange) Measure();
    QWidget::changeEvent(event);
  }

  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QColor ground = palette().color(QPalette::Window);
    ground.setAlpha(215);
    painter.fillRect(rect(), ground);
    const double middle = height() / 2.0;
    const int sample = Zoomed(kSample), gap = Zoomed(kGap);
    int x = Zoomed(kPad);
    // The computed curves' strokes one above the other, each one pixel as on the graph.
    const double spacing = 3.0 * Zoom();
    double y = middle - spacing * static_cast<double>(computedColours_.size() - 1) / 2.0;
    for (int colour : computedColours_) {
      painter.setPen(QPen(PaletteQColor(colour), Zoom()));
      painter.drawLine(QPointF(x, y), QPointF(x + sample, y));
      y += spacing;
    }
    x += sample + gap;
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRect(x, 0, computedWidth_, height()), Qt::AlignVCenter, computed_);
    x += computedWidth_ + Zoomed(kSpace);
    QPen band(PaletteQColor(kExactColour), kExactBandWeight * Zoom());
    band.setCapStyle(Qt::FlatCap);
    painter.setPen(band);
    painter.drawLine(QPointF(x, middle), QPointF(x + sample, middle));
    x += sample + gap;
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRect(x, 0, exactWidth_, height()), Qt::AlignVCenter, exact_);
  }

 private:
  static constexpr int kPad = 3, kSample = 18, kGap = 4, kSpace = 10;
  // Its words in the language and font now, and their widths: a paint (the curves pass under it) only draws them.
  void Measure() {
    computed_ = QCoreApplication::translate("AccuracyControls", "計算値");
    exact_ = QCoreApplication::translate("AccuracyControls", "厳密解");
    const QFontMetrics metrics(font());
    computedWidth_ = metrics.horizontalAdvance(computed_);
    exactWidth_ = metrics.horizontalAdvance(exact_);
  }
  // Named and sized by its words, in the graph's top right corner inside the
  // sunken border, clear of the vertical axis and the time ticks at the bottom.
  void Fit() {
    setAccessibleName(QCoreApplication::translate("AccuracyControls", "凡例 計算値 厳密解"));
    Measure();
    const int width = 2 * Zoomed(kPad) + 2 * (Zoomed(kSample) + Zoomed(kGap)) + computedWidth_ + Zoomed(kSpace) +
                      exactWidth_;
    resize(width, QFontMetrics(font()).height() + Zoomed(2));
    move(parentWidget()->width() - this->width() - Zoomed(4), Zoomed(4));
  }
  std::vector<int> computedColours_;
  QString computed_;
  QString exact_;
  int computedWidth_ = 0;
  int exactWidth_ = 0;
};

}  // namespace

bool ConfirmRun(QWidget* parent, const std::optional<StabilityWarning>& warning) {
  if (!warning) return true;
  if (warning->runStops) {
    ShowMessage(parent, MessageIcon::Warning, QString::fromStdString(warning->title),
                QString::fromStdString(warning->message));
    return false;
  }
  return ShowMessage(parent, MessageIcon::Question, QString::fromStdString(warning->title),
                     QString::fromStdString(warning->message), MessageButtons::YesNo) == MessageAnswer::Yes;
}

void RetranslateExactToggle(QAction& toggle) {
  toggle.setText(QCoreApplication::translate("AccuracyControls", "厳密解の表示(&E)"));
}

QAction* AddExactToggle(QMenu& toolsMenu) {
  QAction* toggle = toolsMenu.addAction(QString());
  RetranslateExactToggle(*toggle);
  toggle->setObjectName(QStringLiteral("mnuExact"));
  toggle->setCheckable(true);
  toggle->setChecked(false);
  return toggle;
}

QLabel* AttachExactToggle(QWidget& window, std::span<PictureBox* const> graphs, QAction& toggle,
                          std::span<PictureBox* const> exactGraphs, std::span<const int> computedColours) {
  for (PictureBox* graph : graphs) {
    graph->setContextMenuPolicy(Qt::ActionsContextMenu);
    graph->addAction(&toggle);
  }
  std::vector<ExactLegend*> legends;
  for (PictureBox* graph : exactGraphs) {
    legends.push_back(new ExactLegend(graph, computedColours));
  }
  // At 100 %: the window's size and the line's place below it.
  const QSize base = FixedSizeAt100(window).value_or(window.size());
  const int margin = TwipsToPixels(kStatusMargin);
  const QRect line(margin, base.height(), base.width() - 2 * margin, TwipsToPixels(kStatusHeight));
  QLabel* status = PlaceLabel(&window, "lblAccuracy", QString(), line);
  const auto name = [status] {
    status->setAccessibleName(QCoreApplication::translate("AccuracyControls", "厳密解との差"));
  };
  name();
  FollowLanguage(*status, name);
  const auto follow = [&window, status, base, line, legends](bool on) {
    status->setVisible(on);
    for (ExactLegend* legend : legends) legend->setVisible(on);
    FixSizeAt(window, on ? QSize(base.width(), line.bottom() + 1 + TwipsToPixels(kStatusMargin)) : base);
  };
  QObject::connect(&toggle, &QAction::toggled, status, follow);
  follow(toggle.isChecked());
  return status;
}

}  // namespace sway::gui
