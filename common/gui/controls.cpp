#include "common/gui/controls.h"

#include <QCoreApplication>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QGlyphRun>
#include <QRawFont>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "common/gui/message_box.h"
#include "common/gui/zoom.h"
#include "common/text/number_fit.h"
#include "common/text/numbers.h"

namespace sway::gui {
namespace {

class DefaultButtonFilter : public QObject {
 public:
  DefaultButtonFilter(QWidget& window, QPushButton& button) : QObject(&window), button_(button) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
      const bool plain = (key->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier)) == Qt::NoModifier;
      if (enter && plain && button_.isVisible() && button_.isEnabled()) {
        button_.click();
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QPushButton& button_;
};

class DisplayNumberBox;
DisplayNumberBox* AsDisplayBox(QWidget& widget);

// The full text behind a number box or label: fits the shown text to the
// widget and gives the full text to a copy. A child of the widget.
class NumberFit : public QObject {
 public:
  explicit NumberFit(QWidget& widget) : QObject(&widget), widget_(widget), display_(AsDisplayBox(widget)) {
    setObjectName(QStringLiteral("numberFit"));
    widget.installEventFilter(this);
  }

  static NumberFit* Of(const QWidget& widget) {
    return dynamic_cast<NumberFit*>(widget.findChild<QObject*>(QStringLiteral("numberFit"), Qt::FindDirectChildrenOnly));
  }

  void Show(const QString& full) {
    if (full == full_ && WidgetText() == shown_) return;
    full_ = full;
    Refit();
    // A display's box that only draws its number gives the full text as its
    // tooltip and description when it takes the number (Taken), or when a
    // tooltip is asked for: a tick sends no change of either.
    if (DrawnOnly()) helpPending_ = true;
    else Help();
  }

  // The display's box took the number it drew as its text.
  void Taken() {
    if (helpPending_) Help();
  }

  QString Full() const {
    const QString text = WidgetText();
    return text == shown_ ? full_ : text;
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::ShortcutOverride:
      case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
          if (event->type() == QEvent::KeyPress) Copy();
          event->accept();
          return true;
        }
        break;
      case QEvent::ContextMenu:
        ShowMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
      case QEvent::ToolTip:
        Taken();
        break;
      case QEvent::Resize:
      case QEvent::FontChange:
      case QEvent::StyleChange:
      case QEvent::Show:
        measure_.reset();
        if (WidgetText() == shown_) Refit();
        break;
      default:
        break;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  // Defined after DisplayNumberBox, which they reach into.
  QString WidgetText() const;
  void Refit();
  bool DrawnOnly() const;  // a display's box drawing a number that is not yet its text

  void Help() {
    helpPending_ = false;
    if (help_ == full_) return;
    help_ = full_;
    widget_.setToolTip(full_);
    widget_.setAccessibleDescription(full_);
  }

  // The widget's room for text and its font's advances, kept until its size,
  // font or style changes: a number is fitted at every animation tick.
  struct Measure {
    explicit Measure(const QWidget& widget) : metrics(widget.font(), &widget), room(Room(widget)) {
      advances.fill(-1.0);
    }

    // Advance of a text in pixels: a number's characters one by one, as a
    // number's glyphs are not kerned; anything else shaped whole.
    double Advance(std::string_view text) {
      double total = 0.0;
      for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (code >= advances.size())
          return metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
        if (advances[code] < 0.0) advances[code] = metrics.horizontalAdvance(QLatin1Char(c));
        total += advances[code];
      }
      return total;
    }

    QFontMetricsF metrics;
    int room;
    std::array<double, 128> advances{};
  };

  // The width a text may take and still show whole, in pixels.
  static int Room(const QWidget& widget) {
    if (const auto* box = qobject_cast<const QLineEdit*>(&widget)) {
      // A line edit draws within its contents rect less the frame and its text
      // margins, 2 px in from either side, and scrolls a text whose advance
      // (rounded) plus 1 px for the cursor does not fit.
      QStyleOptionFrame option;
      option.initFrom(box);
      option.rect = box->contentsRect();
      option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
      option.midLineWidth = 0;
      option.state |= QStyle::State_Sunken;
      if (box->isReadOnly()) option.state |= QStyle::State_ReadOnly;
      const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
      return contents.marginsRemoved(box->textMargins()).width() - 2 * 2 - 1;
    }
    // A label draws within its contents rect less its margin and its indent
    // (a framed label without an indent of its own keeps half an "x" in), and
    // clips there; 1 px more keeps the antialiased edge of a sign drawn at a
    // fractional scale.
    const auto& label = static_cast<const QLabel&>(widget);
    const int indent = label.indent() >= 0 ? label.indent()
                       : label.frameWidth() > 0 ? label.fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2
                                                : 0;
    return label.contentsRect().width() - 2 * label.margin() - indent - 1;
  }

  void Copy() const { QGuiApplication::clipboard()->setText(Full()); }

  void ShowMenu(const QPoint& where) {
    QMenu menu(&widget_);
    menu.setObjectName(QStringLiteral("numberMenu"));
    QAction* copy = menu.addAction(QCoreApplication::translate("Controls", "コピー(&C)\tCtrl+C"));
    copy->setObjectName(QStringLiteral("copyNumber"));
    connect(copy, &QAction::triggered, this, &NumberFit::Copy);
    menu.exec(where);
  }

  QWidget& widget_;
  DisplayNumberBox* const display_;  // the widget as a display's number box, else null; its type never changes
  QString full_;
  QString shown_;
  QString help_;  // the full text last given as the tooltip and description
  bool helpPending_ = false;
  std::optional<Measure> measure_;
};

// The application's style, except that a line edit's panel (its sunken
// frame and base) is drawn once per size, state and palette and then copied:
// a display's boxes repaint at every animation tick, and the panel's rounded,
// antialiased outline is the dearest part of it.
class PanelCacheStyle : public ZoomStyle {
 public:
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    if (element != PE_PanelLineEdit || !frame || option->rect.isEmpty()) {
      ZoomStyle::drawPrimitive(element, option, painter, widget);
      return;
    }
    const Key key{option->rect.size(), static_cast<int>(option->state), option->palette.cacheKey(),
                  painter->device()->devicePixelRatioF(), frame->lineWidth, option->direction};
    auto found = std::find_if(panels_.begin(), panels_.end(), [&](const auto& kept) { return kept.first == key; });
    if (found == panels_.end()) {
      // A handful of sizes and states at most; a palette or scale change makes new ones.
      if (panels_.size() >= kMostPanels) panels_.erase(panels_.begin());
      QPixmap panel(key.size * key.ratio);
      panel.setDevicePixelRatio(key.ratio);
      panel.fill(Qt::transparent);
      QStyleOptionFrame at(*frame);
      at.rect = QRect(QPoint(0, 0), key.size);
      QPainter onPanel(&panel);
      ZoomStyle::drawPrimitive(element, &at, &onPanel, widget);
      onPanel.end();
      found = panels_.insert(panels_.end(), {key, panel});
    }
    const QPixmap& panel = found->second;
    painter->drawPixmap(option->rect.topLeft(), panel);
  }

 private:
  struct Key {
    QSize size;
    int state;
    qint64 palette;
    qreal ratio;
    int lineWidth;
    Qt::LayoutDirection direction;
    bool operator==(const Key&) const = default;
  };
  static constexpr std::size_t kMostPanels = 32;
  mutable std::vector<std::pair<Key, QPixmap>> panels_;
};

// A display's number box: a line edit that draws a number it shows at rest
// (no focus, no selection) from its characters' glyphs, found once per font,
// where the line edit would draw it. The line edit shapes its text anew to
// measure it at every paint and at every new text; a display gives its boxes
// a new number at every animation tick. A number's glyphs are not kerned, so
// its characters one after another are the shaped text. Anything else
// (editing, selecting, another text) paints as a line edit does.
//
// At rest a new number is only drawn: the line edit takes it as its text once
// anyone may read or edit it there (focus, a press, a drop, a key, the box
// hidden, a screen reader running, Settle()), so that its text() is the shown
// one whenever the animation is not running. Where the new number shares its
// leading glyphs, at the same places, with the one drawn, only the glyphs from
// the first that differs on are repainted; where it can (see Cells) a paint
// copies glyphs blended once rather than blending each anew.
class DisplayNumberBox : public QLineEdit {
 public:
  DisplayNumberBox(const QString& text, QWidget* parent) : QLineEdit(text, parent) {
    // A text set on the line edit itself replaces a number waiting to be taken.
    connect(this, &QLineEdit::textChanged, this, [this] {
      if (settling_) return;
      pending_.reset();
      HelpTaken();
    });
  }

  bool Drawn() const { return pending_.has_value(); }

  QString Shown() const { return pending_ ? *pending_ : text(); }

  void Show(const QString& number) {
    if (number == Shown()) return;
    if (QAccessible::isActive() || hasFocus() || !isVisible()) {
      Take(number);
      return;
    }
    const QString drawn = Shown();
    const bool drawnKnown = !drawn.isEmpty() && run_.text == drawn;
    const qreal drawnWidth = run_.width;
    // One look of the panel for the whole change: the style's option is dear to make.
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    if (!AtRest(number, panel)) {
      Take(number);  // the line edit's own paint, with its own text
      return;
    }
    pending_ = number;
    const std::optional<QRect> changed = drawnKnown ? ChangedArea(drawn, drawnWidth, panel) : std::nullopt;
    if (changed) update(*changed);
    else update();
  }

  // The number drawn becomes the line edit's text.
  void Settle() {
    if (!pending_) return;
    const QString number = *pending_;  // Take() clears it
    // Taking it repaints the whole box with what it already shows.
    Take(number);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    const QString shown = Shown();
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    if (lineEditPaint_ || !AtRest(shown, panel)) {
      Settle();
      {
        QPainter ground(this);
        FillGround(ground, *event);
      }
      QLineEdit::paintEvent(event);
      scrollKnown_ = true;
      return;
    }
    // A press or a drop maps a position to a character through the scroll the
    // line edit worked out at its last paint; this paint does not tell it.
    scrollKnown_ = false;
    QPainter painter(this);
    const QRect contents = Contents(panel);
    const QPointF baseline = Baseline(contents, run_.width);
    if (DrawLook(painter, panel, contents, baseline)) return;
    FillGround(painter, *event);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    painter.setClipRect(contents);
    // The glyphs whose ink reaches the damage: a new number repaints from its first changed glyph on.
    const std::size_t count = run_.indexes.size();
    std::size_t first = 0;
    while (first + 1 < count && baseline.x() + run_.positions[first + 1].x() + glyphs_->inkAfter < event->rect().left())
      ++first;
    painter.setPen(palette().text().color());
    run_.glyphs.setRawData(run_.indexes.data() + first, run_.positions.data() + first, static_cast<int>(count - first));
    painter.drawGlyphRun(baseline, run_.glyphs);
  }

  bool event(QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::DragEnter:
      case QEvent::FocusIn:
        Settle();
        if (!scrollKnown_) {
          // The line edit paints once off the screen to work its scroll out.
          lineEditPaint_ = true;
          QImage scratch(size(), QImage::Format_ARGB32_Premultiplied);
          render(&scratch);
          lineEditPaint_ = false;
        }
        break;
      case QEvent::KeyPress:
      case QEvent::ShortcutOverride:
      case QEvent::InputMethod:
      case QEvent::ContextMenu:
      case QEvent::Hide:
        Settle();
        break;
      case QEvent::FontChange:
      case QEvent::PaletteChange:
      case QEvent::StyleChange:
        glyphs_.reset();
        cells_.reset();
        run_.text.clear();
        break;
      default:
        break;
    }
    return QLineEdit::event(event);
  }

 private:
  static constexpr int kHorizontalMargin = 2;
  static constexpr std::string_view kNumberCharacters = "0123456789+-.eE";

  // A number's characters in the box's font.
  struct Glyphs {
    QRawFont font;
    std::array<quint32, 128> index{};
    std::array<qreal, 128> advance{};
    qreal ascent = 0;
    int lineHeight = 0;  // 0: the font's ink reaches beyond its height, the line edit's part
    int inkBefore = 0;   // how far, in pixels, a glyph's ink may reach left of its place
    int inkAfter = 0;    // and right of the next glyph's place
  };

  // The glyphs of the text drawn, kept from paint to paint: a paint draws
  // those the damage reaches, from the arrays in place.
  struct Run {
    QString text;
    std::vector<quint32> indexes;
    std::vector<QPointF> positions;
    QGlyphRun glyphs;
    qreal width = 0;
  };

  void Take(const QString& number) {
    settling_ = true;
    setText(number);
    setCursorPosition(0);
    settling_ = false;
    pending_.reset();
    HelpTaken();
  }

  void HelpTaken() {
    if (NumberFit* fit = NumberFit::Of(*this)) fit->Taken();
  }

  QRect Contents(const QStyleOptionFrame& panel) const {
    return style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
  }

  // Where the line edit puts the run: its text centred in a line of the
  // font's height, 2 px in from either side, right- or left-aligned.
  QPointF Baseline(const QRect& contents, qreal runWidth) const {
    const int top = contents.y() + (contents.height() - glyphs_->lineHeight + 1) / 2;
    const int lineWidth = contents.width() - 2 * kHorizontalMargin;
    const int widthUsed = qRound(runWidth) + 1;
    const Qt::Alignment horizontal =
        QStyle::visualAlignment(layoutDirection(), alignment()) & ~(Qt::AlignAbsolute | Qt::AlignVertical_Mask);
    const int scroll = horizontal == Qt::AlignRight     ? widthUsed - lineWidth + 1
                       : horizontal == Qt::AlignHCenter ? (widthUsed - lineWidth) / 2
                                                        : 0;
    return {static_cast<qreal>(contents.x() + kHorizontalMargin - scroll), top + glyphs_->ascent};
  }

  // The part of the box that the run now prepared changes over drawn, a run
  // drawnWidth wide: from the first glyph that differs to the text's end,
  // when the glyphs they share stand at the same places; else the whole box.
  std::optional<QRect> ChangedArea(const QString& drawn, qreal drawnWidth, const QStyleOptionFrame& panel) const {
    const QRect contents = Contents(panel);
    const QPointF from = Baseline(contents, run_.width);
    if (Baseline(contents, drawnWidth) != from) return std::nullopt;
    const QString& number = run_.text;
    qsizetype same = 0;
    qreal x = 0;
    while (same < number.size() && same < drawn.size() && number[same] == drawn[same])
      x += glyphs_->advance[number[same++].unicode()];
    const int left = static_cast<int>(std::floor(from.x() + x)) - glyphs_->inkBefore;
    return QRect(QPoint(std::max(left, contents.left()), contents.top()), contents.bottomRight());
  }

  // panel: the box's look as initStyleOption gives it now.
  bool AtRest(const QString& shown, const QStyleOptionFrame& panel) {
    if (hasFocus() || hasSelectedText() || echoMode() != QLineEdit::Normal || !inputMask().isEmpty() ||
        shown.isEmpty() || !styleSheet().isEmpty() ||
        !static_cast<QApplication*>(QCoreApplication::instance())->styleSheet().isEmpty() ||
        (alignment() & Qt::AlignVertical_Mask & ~Qt::AlignVCenter) != 0)
      return false;
    if (!glyphs_) glyphs_ = FindGlyphs();
    if (glyphs_->lineHeight == 0 || !Prepare(shown)) return false;
    // A text wider than the box scrolls with the cursor: the line edit's part.
    return qRound(run_.width) + 1 <= Contents(panel).width() - 2 * kHorizontalMargin;
  }

  std::optional<Glyphs> FindGlyphs() const {
    Glyphs found;
    found.font = QRawFont::fromFont(font());
    const QFontMetrics metrics = fontMetrics();
    // The line edit's line is as tall as the font or the text's ink, whichever
    // is taller; every character of a number at once inks the most a number can.
    const QString all = QString::fromLatin1(kNumberCharacters.data(), static_cast<qsizetype>(kNumberCharacters.size()));
    if (!found.font.isValid() || metrics.boundingRect(all).height() > metrics.height()) return found;
    found.lineHeight = metrics.height();
    found.ascent = QFontMetricsF(font()).ascent();
    qreal inkBefore = 0;
    qreal inkAfter = 0;
    for (const char c : kNumberCharacters) {
      const QList<quint32> indexes = found.font.glyphIndexesForString(QString(QLatin1Char(c)));
      if (indexes.size() != 1 || indexes[0] == 0) {
        found.lineHeight = 0;
        return found;
      }
      const auto code = static_cast<unsigned char>(c);
      found.index[code] = indexes[0];
      found.advance[code] = found.font.advancesForGlyphIndexes(indexes).value(0).x();
      const QRectF ink = found.font.boundingRect(indexes[0]);
      inkBefore = std::max(inkBefore, -ink.left());
      inkAfter = std::max(inkAfter, ink.right() - found.advance[code]);
    }
    // A pixel more for the antialiased edge, and one for a place rounded to the pixel grid.
    found.inkBefore = static_cast<int>(std::ceil(inkBefore)) + 2;
    found.inkAfter = static_cast<int>(std::ceil(inkAfter)) + 2;
    return found;
  }

  // The glyphs of shown one after another; false when it is not a number.
  bool Prepare(const QString& shown) {
    if (shown == run_.text) return true;
    run_.indexes.clear();
    run_.positions.clear();
    qreal x = 0;
    for (const QChar c : shown) {
      const char16_t code = c.unicode();
      if (code >= 128 || kNumberCharacters.find(static_cast<char>(code)) == std::string_view::npos) {
        run_.text.clear();
        return false;
      }
      run_.indexes.push_back(glyphs_->index[code]);
      run_.positions.emplace_back(x, 0);
      x += glyphs_->advance[code];
    }
    if (run_.glyphs.rawFont() != glyphs_->font) run_.glyphs.setRawFont(glyphs_->font);
    run_.width = x;
    run_.text = shown;
    return true;
  }

  // The window's colour under the damage, as a box that paints every pixel
  // itself starts: the panel's rounded corners show it.
  void FillGround(QPainter& painter, const QPaintEvent& event) const {
    const QBrush ground = palette().brush(backgroundRole());
    for (const QRect& rect : event.region()) painter.fillRect(rect, ground);
  }

  // Each number character blended once onto the box's ground, for a paint in
  // whole device pixels at the screen's own scale: a glyph then is a copy of
  // its cell. Made only where every glyph's ink stays inside its cell and the
  // ground behind the text is one colour along each row, so that the copies
  // give the pixels the glyphs drawn one by one would. With them the box keeps
  // its whole look (ground, panel and number) as one image, composed once per
  // number, and a paint is one copy of it.
  // What cells are made for: the paint's device, the text's place and colour, the panel's look.
  struct CellsKey {
    QImage::Format format = QImage::Format_Invalid;
    qreal baselineDrop = 0;  // the baseline below the contents' top
    QRgb ink = 0;
    QSize size;
    QRect contents;
    int state = 0;
    qint64 palette = 0;
    int colorGroup = 0;
    bool operator==(const CellsKey&) const = default;
  };

  struct Cells {
    CellsKey key;
    QImage image;  // one cell after another, in kNumberCharacters' order
    int width = 0;
    int height = 0;
    QRect line;  // where a run may lie: within the contents, one colour along each row
    std::vector<quint32> lineGround;  // the ground of each of the line's rows, as the image stores it
    QImage look;  // the box as its paint leaves it, lookText drawn from lookX on
    QString lookText;
    int lookX = 0;
    bool usable = false;
  };

  static bool Whole(qreal value) { return std::abs(value - std::round(value)) < 1e-6; }

  // The box's look copied whole, the run prepared in it; false where the paint must draw the panel and glyphs.
  bool DrawLook(QPainter& painter, const QStyleOptionFrame& panel, const QRect& contents, const QPointF& baseline) {
    const QPaintDevice* device = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image) return false;
    const QTransform transform = painter.deviceTransform();
    if (transform.type() > QTransform::TxTranslate || !Whole(transform.dx()) || !Whole(transform.dy()) ||
        !Whole(baseline.x()))
      return false;
    const qreal advance = glyphs_->advance[static_cast<unsigned char>('0')];
    if (!Whole(advance)) return false;
    const CellsKey key{static_cast<const QImage*>(device)->format(),
                       baseline.y() - contents.top(),
                       palette().text().color().rgba(),
                       size(),
                       contents,
                       static_cast<int>(panel.state),
                       panel.palette.cacheKey(),
                       static_cast<int>(panel.palette.currentColorGroup())};
    if (!cells_ || !(cells_->key == key)) cells_ = MakeCells(key, static_cast<int>(std::round(advance)));
    if (!cells_->usable) return false;
    const int x = static_cast<int>(std::round(baseline.x()));
    const int right = x + static_cast<int>(run_.text.size()) * cells_->width;
    if (x < cells_->line.left() || right > cells_->line.right() + 1) return false;
    if (cells_->lookText != run_.text || cells_->lookX != x) Compose(x);
    // The look is opaque: copied over what is there, not blended.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(0, 0), cells_->look);
    return true;
  }

  // The look with the run's cells from x on and the line's ground either side
  // of them; glyphs the look already holds at their places are left as they are.
  void Compose(int x) {
    Cells& cells = *cells_;
    const QRect& line = cells.line;
    const int width = cells.width;
    const qsizetype count = run_.text.size();
    const int right = x + static_cast<int>(count) * width;
    qsizetype same = 0;
    if (cells.lookX == x)
      while (same < count && same < cells.lookText.size() && run_.text[same] == cells.lookText[same]) ++same;
    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    cellOffsets_.clear();
    for (qsizetype i = same; i < count; ++i)
      cellOffsets_.push_back(kNumberCharacters.find(static_cast<char>(run_.text[i].unicode())) * rowBytes);
    uchar* const look = cells.look.bits();
    const qsizetype lookStride = cells.look.bytesPerLine();
    for (int row = 0; row < cells.height; ++row) {
      auto* to = reinterpret_cast<quint32*>(look + (line.top() + row) * lookStride);
      const quint32 ground = cells.lineGround[static_cast<std::size_t>(row)];
      if (same == 0) std::fill(to + line.left(), to + x, ground);
      std::fill(to + right, to + line.right() + 1, ground);
      const uchar* from = cells.image.constScanLine(row);
      auto* at = reinterpret_cast<uchar*>(to + x) + static_cast<std::size_t>(same) * rowBytes;
      if (rowBytes >= 16 && rowBytes <= 32) {
        // A cell's row in two fixed-size copies that overlap: no call for a few pixels.
        for (const std::size_t offset : cellOffsets_) {
          std::memcpy(at, from + offset, 16);
          std::memcpy(at + rowBytes - 16, from + offset + rowBytes - 16, 16);
          at += rowBytes;
        }
      } else {
        for (const std::size_t offset : cellOffsets_) {
          std::memcpy(at, from + offset, rowBytes);
          at += rowBytes;
        }
      }
    }
    cells.lookText = run_.text;
    cells.lookX = x;
  }

  Cells MakeCells(const CellsKey& key, int width) {
    const QImage::Format format = key.format;
    const QRect& contents = key.contents;
    Cells made;
    made.key = key;
    made.width = width;
    made.height = contents.height();
    // Every glyph sits the same distance apart: the cells tile the run, copied four bytes a pixel.
    if (QImage(1, 1, format).depth() != 32) return made;
    for (const char c : kNumberCharacters)
      if (glyphs_->advance[static_cast<unsigned char>(c)] != width) return made;
    // The box's ground, as its paint leaves it where no number is.
    QImage ground(size(), format);
    ground.fill(palette().color(backgroundRole()));
    {
      QPainter onGround(&ground);
      QStyleOptionFrame panel;
      initStyleOption(&panel);
      style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &onGround, this);
    }
    // A row's ground may differ from the next (a panel's shade along its top), not along the row: the
    // line, the contents less the line edit's margins, and as far into the margins as that holds (a
    // number that fills the box reaches into them).
    if (!ground.rect().contains(contents)) return made;
    const auto sameColumn = [&](int x) {
      for (int y = contents.top(); y <= contents.bottom(); ++y) {
        const auto* row = reinterpret_cast<const quint32*>(ground.constScanLine(y));
        if (row[x] != row[contents.left() + kHorizontalMargin]) return false;
      }
      return true;
    };
    QRect line = contents.adjusted(kHorizontalMargin, 0, -kHorizontalMargin, 0);
    for (int x = line.left(); x <= line.right(); ++x)
      if (!sameColumn(x)) return made;
    while (line.left() > contents.left() && sameColumn(line.left() - 1)) line.setLeft(line.left() - 1);
    while (line.right() < contents.right() && sameColumn(line.right() + 1)) line.setRight(line.right() + 1);
    made.line = line;
    QImage rows(width * 3, made.height, format);
    for (int y = 0; y < made.height; ++y) {
      const quint32 colour = reinterpret_cast<const quint32*>(ground.constScanLine(line.top() + y))[line.left()];
      made.lineGround.push_back(colour);
      std::fill_n(reinterpret_cast<quint32*>(rows.scanLine(y)), rows.width(), colour);
    }
    // Each glyph alone in the middle of three cells: nothing may reach the outer two.
    const int count = static_cast<int>(kNumberCharacters.size());
    made.image = QImage(width * count, made.height, format);
    QImage trial(width * 3, made.height, format);
    for (int c = 0; c < count; ++c) {
      trial = rows;
      trial.detach();
      {
        QPainter onTrial(&trial);
        onTrial.setPen(QColor::fromRgba(key.ink));
        const auto code = static_cast<unsigned char>(kNumberCharacters[static_cast<std::size_t>(c)]);
        QGlyphRun one;
        one.setRawFont(glyphs_->font);
        one.setGlyphIndexes({glyphs_->index[code]});
        one.setPositions({QPointF(0, 0)});
        onTrial.drawGlyphRun(QPointF(width, key.baselineDrop), one);
      }
      for (int y = 0; y < made.height; ++y) {
        const auto* tried = reinterpret_cast<const quint32*>(trial.constScanLine(y));
        const auto* row = reinterpret_cast<const quint32*>(rows.constScanLine(y));
        if (!std::equal(tried, tried + width, row) || !std::equal(tried + 2 * width, tried + 3 * width, row + 2 * width))
          return made;
      }
      QPainter onCells(&made.image);
      onCells.setCompositionMode(QPainter::CompositionMode_Source);
      onCells.drawImage(QPoint(c * width, 0), trial, QRect(width, 0, width, made.height));
    }
    made.look = ground;
    made.usable = true;
    return made;
  }

  std::optional<Glyphs> glyphs_;
  std::optional<Cells> cells_;
  std::vector<std::size_t> cellOffsets_;  // where in a row of cells each glyph a look takes anew is
  Run run_;
  std::optional<QString> pending_;  // drawn, not yet the line edit's text
  bool settling_ = false;
  bool scrollKnown_ = false;
  bool lineEditPaint_ = false;
};

DisplayNumberBox* AsDisplayBox(QWidget& widget) { return dynamic_cast<DisplayNumberBox*>(&widget); }

bool NumberFit::DrawnOnly() const { return display_ && display_->Drawn(); }

QString NumberFit::WidgetText() const {
  if (display_) return display_->Shown();
  if (const auto* box = qobject_cast<const QLineEdit*>(&widget_)) return box->text();
  return static_cast<const QLabel&>(widget_).text();
}

void NumberFit::Refit() {
  if (!measure_) measure_.emplace(widget_);
  const std::string shown = sway::FitNumber(full_.toStdString(), [this](std::string_view text) {
    return std::lround(measure_->Advance(text)) <= measure_->room;
  });
  shown_ = QString::fromStdString(shown);
  if (display_) {
    if (display_->Shown() != shown_) display_->Show(shown_);
  } else if (auto* box = qobject_cast<QLineEdit*>(&widget_)) {
    if (box->text() == shown_) return;
    box->setText(shown_);
    box->setCursorPosition(0);
  } else {
    auto& label = static_cast<QLabel&>(widget_);
    if (label.text() != shown_) label.setText(shown_);
  }
}

QStyle* DisplayBoxStyle() {
  static QPointer<PanelCacheStyle> style;
  if (!style) {
    style = new PanelCacheStyle;
    style->setParent(QCoreApplication::instance());
  }
  return style;
}

NumberFit& FitOf(QWidget& widget) {
  if (NumberFit* fit = NumberFit::Of(widget)) return *fit;
  return *new NumberFit(widget);
}

}  // namespace

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, Qt::Alignment alignment, bool bordered) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setAlignment(alignment | Qt::AlignVCenter);
  if (bordered) label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  return label;
}

QLineEdit* MakeNumberBox(QWidget* parent, const char* name, const QString& text) {
  auto* box = new QLineEdit(text, parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return box;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(true);
  return button;
}

QRadioButton* MakeOption(QWidget* parent, const char* name, const QString& caption) {
  auto* option = new QRadioButton(caption, parent);
  option->setObjectName(QString::fromLatin1(name));
  return option;
}

QLabel* PlaceLabel(QWidget* parent, const char* name, const QString& text, const QRect& where,
                   Qt::Alignment alignment) {
  QLabel* label = MakeLabel(parent, name, text, alignment);
  PlaceAt(*label, where);
  return label;
}

QLineEdit* PlaceNumberBox(QWidget* parent, const char* name, const QRect& where) {
  QLineEdit* box = new DisplayNumberBox(QStringLiteral("0"), parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  PlaceAt(*box, where);
  // A display's numbers change at every tick. The box paints every pixel
  // itself, its rounded corners in the window's colour, so a new number
  // repaints the box alone: not the frame or window behind it, nor a ground
  // filled under it first.
  box->setBackgroundRole(QPalette::Window);
  box->setAttribute(Qt::WA_OpaquePaintEvent);
  box->setStyle(DisplayBoxStyle());
  return box;
}

void SettleNumbers(QWidget& window) {
  for (QLineEdit* box : window.findChildren<QLineEdit*>())
    if (DisplayNumberBox* display = AsDisplayBox(*box)) display->Settle();
}

QString FormattedNumber(double value) { return QString::fromStdString(sway::FormatNumber(value)); }

void ShowNumber(QLineEdit* box, const QString& text) { FitOf(*box).Show(text); }

void ShowNumber(QLabel* label, const QString& text) {
  // Ctrl+C reaches a label that has the focus; a click gives it, Tab does not.
  if (label->focusPolicy() == Qt::NoFocus) label->setFocusPolicy(Qt::ClickFocus);
  FitOf(*label).Show(text);
}

QString NumberText(const QWidget* widget) {
  if (const NumberFit* fit = NumberFit::Of(*widget)) return fit->Full();
  if (const auto* box = qobject_cast<const QLineEdit*>(widget)) return box->text();
  if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  return {};
}

QString SpokenCaption(const QString& caption) {
  QString spoken;
  // An access key's marker is not read out; a doubled one is a plain "&".
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == QLatin1Char('&') && ++i == caption.size()) break;
    spoken += caption[i];
  }
  spoken.replace(QLatin1Char('\n'), QString());
  while (spoken.endsWith(QChar(0xFF1A)) || spoken.endsWith(QLatin1Char(':'))) spoken.chop(1);
  return spoken.trimmed();
}

QString SpokenHeading(const QString& caption) {
  const QString spoken = SpokenCaption(caption);
  const qsizetype unit = spoken.indexOf(QLatin1Char('('));
  return unit > 0 ? spoken.left(unit).trimmed() : spoken;
}

QString CaptionLines(const QLabel& label, const QString& caption) {
  const qsizetype unit = caption.indexOf(QLatin1Char('('));
  const int room = label.contentsRect().width() - 2 * label.margin() - std::max(label.indent(), 0);
  if (unit <= 0 || label.fontMetrics().horizontalAdvance(caption) <= room) return caption;
  return caption.left(unit).trimmed() + QLatin1Char('\n') + caption.mid(unit);
}

void FitCaption(QLabel& label, const QRect& place, const QRect& larger, bool wrap) {
  label.setWordWrap(false);
  PlaceAt(label, place);
  const QFontMetrics metrics(label.font());
  const QSize need = metrics.size(Qt::TextShowMnemonic, label.text());
  const QRect room = label.contentsRect();
  if (need.width() <= room.width() && need.height() <= room.height()) return;
  label.setWordWrap(wrap);
  PlaceAt(label, larger);
}

void SetDefaultButton(QWidget& window, QPushButton& button) {
  button.setDefault(true);
  button.setAutoDefault(true);
  window.installEventFilter(new DefaultButtonFilter(window, button));
}

bool ConfirmProgramExit(QWidget* window) {
  const MessageAnswer answer = ShowMessage(window, MessageIcon::Question, QCoreApplication::translate("Controls", "プログラムの終了"),
                                           QCoreApplication::translate("Controls", "終了しますか？"), MessageButtons::YesNo);
  if (answer == MessageAnswer::Yes) return true;
  Beep();
  return false;
}

ExcitationKind CheckedAction(const ActionOptions& options) {
  for (std::size_t k = 0; k < options.size(); ++k)
    if (options[k]->isChecked()) return static_cast<ExcitationKind>(k);
  return ExcitationKind::SteadyAcceleration;
}

}  // namespace sway::gui
