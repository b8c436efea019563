#include "common/gui/controls.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "common/gui/message_box.h"
#include "common/number_fit.h"
#include "common/numbers.h"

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

// The full text behind a number box or label: fits the shown text to the
// widget and gives the full text to a copy. A child of the widget.
class NumberFit : public QObject {
 public:
  explicit NumberFit(QWidget& widget) : QObject(&widget), widget_(widget) {
    setObjectName(QStringLiteral("numberFit"));
    widget.installEventFilter(this);
  }

  static NumberFit* Of(const QWidget& widget) {
    return dynamic_cast<NumberFit*>(widget.findChild<QObject*>(QStringLiteral("numberFit"), Qt::FindDirectChildrenOnly));
  }

  void Show(const QString& full) {
    if (full == full_ && WidgetText() == shown_) return;
    full_ = full;
    widget_.setToolTip(full);
    widget_.setAccessibleDescription(full);
    Refit();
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
  QString WidgetText() const {
    if (const auto* box = qobject_cast<const QLineEdit*>(&widget_)) return box->text();
    return static_cast<const QLabel&>(widget_).text();
  }

  void Refit() {
    if (!measure_) measure_.emplace(widget_);
    const std::string shown = sway::FitNumber(full_.toStdString(), [this](std::string_view text) {
      return std::lround(measure_->Advance(text)) <= measure_->room;
    });
    shown_ = QString::fromStdString(shown);
    if (auto* box = qobject_cast<QLineEdit*>(&widget_)) {
      if (box->text() == shown_) return;
      box->setText(shown_);
      box->setCursorPosition(0);
    } else {
      auto& label = static_cast<QLabel&>(widget_);
      if (label.text() != shown_) label.setText(shown_);
    }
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
    QAction* copy = menu.addAction(QStringLiteral("コピー(&C)\tCtrl+C"));
    copy->setObjectName(QStringLiteral("copyNumber"));
    connect(copy, &QAction::triggered, this, &NumberFit::Copy);
    menu.exec(where);
  }

  QWidget& widget_;
  QString full_;
  QString shown_;
  std::optional<Measure> measure_;
};

// The application's style, except that a line edit's panel (its sunken
// frame and base) is drawn once per size, state and palette and then copied:
// a display's boxes repaint at every animation tick, and the panel's rounded,
// antialiased outline is the dearest part of it.
class PanelCacheStyle : public QProxyStyle {
 public:
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    if (element != PE_PanelLineEdit || !frame || option->rect.isEmpty()) {
      QProxyStyle::drawPrimitive(element, option, painter, widget);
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
      QProxyStyle::drawPrimitive(element, &at, &onPanel, widget);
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
  label->setGeometry(where);
  return label;
}

QLineEdit* PlaceNumberBox(QWidget* parent, const char* name, const QRect& where) {
  QLineEdit* box = MakeNumberBox(parent, name, QStringLiteral("0"));
  box->setGeometry(where);
  // A display's numbers change at every tick. The box fills its rounded
  // corners with the window's colour itself, so a new number repaints the box
  // alone, not the frame or window behind it.
  box->setBackgroundRole(QPalette::Window);
  box->setAutoFillBackground(true);
  box->setStyle(DisplayBoxStyle());
  return box;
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
  return unit > 0 ? spoken.left(unit) : spoken;
}

QString CaptionLines(const QLabel& label, const QString& caption) {
  const qsizetype unit = caption.indexOf(QLatin1Char('('));
  const int room = label.contentsRect().width() - 2 * label.margin() - std::max(label.indent(), 0);
  if (unit <= 0 || label.fontMetrics().horizontalAdvance(caption) <= room) return caption;
  return caption.left(unit) + QLatin1Char('\n') + caption.mid(unit);
}

void SetDefaultButton(QWidget& window, QPushButton& button) {
  button.setDefault(true);
  button.setAutoDefault(true);
  window.installEventFilter(new DefaultButtonFilter(window, button));
}

bool ConfirmProgramExit(QWidget* window) {
  const MessageAnswer answer = ShowMessage(window, MessageIcon::Question, QStringLiteral("プログラムの終了"),
                                           QStringLiteral("終了しますか？"), MessageButtons::YesNo);
  if (answer == MessageAnswer::Yes) return true;
  Beep();
  return false;
}

ExcitationKind CheckedAction(std::initializer_list<ActionOption> options) {
  for (const ActionOption& choice : options)
    if (choice.option->isChecked()) return choice.kind;
  return ExcitationKind::SteadyAcceleration;
}

}  // namespace sway::gui
