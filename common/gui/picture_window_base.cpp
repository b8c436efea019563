#include "common/gui/picture_window_base.h"

#include "common/gui/zoom.h"

#include <QCloseEvent>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QStringList>
#include <algorithm>
#include <vector>

namespace sway::gui {
namespace {

QColor ToneQColor(int tone) {
  const plot::Rgb rgb = plot::ComparedToneColor(tone);
  return {rgb.red, rgb.green, rgb.blue};
}

// The earlier runs' legend on a graph, one line a run, on the graph's ground
// a little veiled so that a curve passing under it still shows.
class ComparisonLegend : public QWidget {
 public:
  ComparisonLegend(QWidget* graph, std::span<const int> colours, std::span<const Message> legends)
      : QWidget(graph), colours_(colours.begin(), colours.end()), legends_(legends.begin(), legends.end()) {
    setObjectName(QStringLiteral("lblCompare"));
    setAttribute(Qt::WA_TransparentForMouseEvents);  // the graph's context menu stays under it
    // The exact response's legend grows with its words in another language: this one stays clear of it.
    exact_ = graph->findChild<QWidget*>(QStringLiteral("lblLegend"), Qt::FindDirectChildrenOnly);
    if (exact_) exact_->installEventFilter(this);
    Fit();
  }

 protected:
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::LanguageChange) Fit();
    else if (event->type() == QEvent::FontChange) Elide();
    QWidget::changeEvent(event);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (watched == exact_ && (type == QEvent::Resize || type == QEvent::Move || type == QEvent::ShowToParent ||
                              type == QEvent::HideToParent))
      Fit();
    return QWidget::eventFilter(watched, event);
  }

  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QColor ground = palette().color(QPalette::Window);
    ground.setAlpha(215);
    painter.fillRect(rect(), ground);
    const int line = fontMetrics().height();
    const int pad = Zoomed(kPad), sampleEnd = pad + Zoomed(kSample), textLeft = sampleEnd + Zoomed(kGap);
    // Each series' stroke one above the other, one pixel as on the graph.
    const double spacing = 3.0 * Zoom();
    for (qsizetype r = 0; r < elided_.size(); ++r) {
      const int top = pad + static_cast<int>(r) * line;
      double y = top + line / 2.0 - spacing * static_cast<double>(colours_.size() - 1) / 2.0;
      for (int colour : colours_) {
        painter.setPen(QPen(ToneQColor(plot::ComparedTone(colour, static_cast<int>(r))), Zoom()));
        painter.drawLine(QPointF(pad, y), QPointF(sampleEnd, y));
        y += spacing;
      }
      painter.setPen(palette().color(QPalette::WindowText));
      painter.drawText(QRect(textLeft, top, width() - textLeft, line), Qt::AlignVCenter, elided_[r]);
    }
  }

 private:
  static constexpr int kPad = 3, kSample = 18, kGap = 4, kCorner = 4;
  // The texts in the current language, and the size they need inside the graph.
  void Fit() {
    lines_.clear();
    int widest = 0;
    for (const Message& legend : legends_) {
      lines_.push_back(QString::fromStdString(MessageText(legend)));
      widest = std::max(widest, fontMetrics().horizontalAdvance(lines_.back()));
    }
    // Clear of the exact response's legend in the top right corner, where the graph has one.
    const QWidget* graph = parentWidget();
    const int corner = Zoomed(kCorner), pad = Zoomed(kPad);
    int room = graph->width() - 2 * corner;
    if (exact_ && !exact_->isHidden()) room = std::min(room, exact_->geometry().left() - 2 * corner);
    setGeometry(corner, corner, std::min(room, 2 * pad + Zoomed(kSample) + Zoomed(kGap) + widest),
                2 * pad + fontMetrics().height() * static_cast<int>(lines_.size()));
    setAccessibleName(lines_.join(u'\n'));
    Elide();
  }
  // The lines cut to the room beside their strokes in the font now: a paint
  // (the curves pass under it) only draws them.
  void Elide() {
    const int room = width() - (Zoomed(kPad) + Zoomed(kSample) + Zoomed(kGap));
    elided_.clear();
    for (const QString& one : lines_) elided_.push_back(fontMetrics().elidedText(one, Qt::ElideRight, room));
    update();
  }

  QPointer<QWidget> exact_;
  std::vector<int> colours_;
  std::vector<Message> legends_;
  QStringList lines_;
  QStringList elided_;  // as drawn
};

}  // namespace

void AddComparisonLegend(PictureBox& graph, std::span<const int> colours, std::span<const Message> legends) {
  auto* legend = new ComparisonLegend(&graph, colours, legends);
  legend->show();
}

void PictureWindowBase::ShowAccuracyAgain() {
  if (!lblAccuracy_ || !accuracyMessage_) return;
  accuracyShown_ = MessageText(*accuracyMessage_);
  lblAccuracy_->setText(QString::fromStdString(accuracyShown_));
}

void PictureWindowBase::closeEvent(QCloseEvent* event) {
  // Directly connected slots finish before the close is accepted.
  emit closeRequested();
  event->accept();
}

}  // namespace sway::gui
