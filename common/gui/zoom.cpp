#include "common/gui/zoom.h"

#include <QActionGroup>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "common/gui/kept_settings.h"
#include "common/gui/language.h"
#include "common/gui/window_style.h"

namespace sway::gui {
namespace {

// One kept choice for both programs (~/.config/sway/sway.conf), beside the language: the projector is the room's.
constexpr const char* kZoomKey = "zoom";
// What a widget was given at 100 %, kept on it.
constexpr char kPlace[] = "swayZoomPlace";
constexpr char kPosition[] = "swayZoomPosition";
constexpr char kFixedSize[] = "swayZoomFixedSize";
constexpr char kFixedWidth[] = "swayZoomFixedWidth";
constexpr char kMinimumSize[] = "swayZoomMinimumSize";

struct ZoomState {
  double factor = 1.0;
  std::optional<QFont> baseFont;  // the application's font at 100 %
  QString baseStyle;              // the style's name at 100 %, once a zoom has replaced it
  std::vector<std::pair<QPointer<QObject>, std::function<void(double)>>> followers;
};

ZoomState& State() {
  static ZoomState state;
  return state;
}

// The followers whose owners have gone (a display closed) let go.
void DropGoneFollowers() {
  auto& followers = State().followers;
  followers.erase(std::remove_if(followers.begin(), followers.end(), [](const auto& one) { return !one.first; }),
                  followers.end());
}

// A style's length asked for inside another of its own (a layout's margin
// from the default margin) is zoomed once, by the outermost asking.
int& Nesting() {
  static int depth = 0;
  return depth;
}

struct Nested {
  Nested() { ++Nesting(); }
  ~Nested() { --Nesting(); }
  Nested(const Nested&) = delete;
  Nested& operator=(const Nested&) = delete;
};

// A style's length of none, or a negative one that stands for no answer, stays as it is.
int ZoomLength(int value) { return value > 0 ? Zoomed(value) : value; }

void ApplyFont(double factor) {
  ZoomState& state = State();
  if (!state.baseFont) state.baseFont = QApplication::font();
  QFont font = *state.baseFont;
  if (factor != 1.0) {
    if (font.pointSizeF() > 0)
      font.setPointSizeF(font.pointSizeF() * factor);
    else
      font.setPixelSize(static_cast<int>(std::lround(font.pixelSize() * factor)));
  }
  QApplication::setFont(font);
  // Every widget takes it now, not at the next turn of the event loop: the fits that follow measure in it.
  QEvent change(QEvent::ApplicationFontChange);
  for (QWidget* widget : QApplication::allWidgets())
    if (widget->isWindow() || !widget->testAttribute(Qt::WA_StyleSheet)) QCoreApplication::sendEvent(widget, &change);
}

// A fresh style makes every widget take its lengths again, as at a change of style.
void ApplyStyle(double factor) {
  ZoomState& state = State();
  if (state.baseStyle.isEmpty()) {
    if (factor == 1.0) return;
    state.baseStyle = QApplication::style()->name();
  }
  QStyle* base = QStyleFactory::create(state.baseStyle);
  if (!base) return;  // a style no factory makes again keeps its lengths; the font still zooms
  if (factor == 1.0)
    QApplication::setStyle(base);  // the style exactly as at the start
  else
    QApplication::setStyle(new ZoomStyle(base));
}

void ApplyKept(QWidget& widget) {
  if (const QVariant place = widget.property(kPlace); place.isValid()) widget.setGeometry(Zoomed(place.toRect()));
  if (const QVariant position = widget.property(kPosition); position.isValid())
    widget.move(Zoomed(position.toPoint()));
  if (const QVariant size = widget.property(kFixedSize); size.isValid()) widget.setFixedSize(Zoomed(size.toSize()));
  if (const QVariant width = widget.property(kFixedWidth); width.isValid())
    widget.setFixedWidth(Zoomed(width.toInt()));
  if (const QVariant least = widget.property(kMinimumSize); least.isValid())
    widget.setMinimumSize(Zoomed(least.toSize()));
}

}  // namespace

double Zoom() { return State().factor; }

void SetZoom(double factor) {
  ZoomState& state = State();
  if (!(factor > 0) || factor == state.factor) return;
  const double before = std::exchange(state.factor, factor);
  ApplyStyle(factor);
  ApplyFont(factor);
  for (QWidget* widget : QApplication::allWidgets()) ApplyKept(*widget);
  DropGoneFollowers();
  for (const auto followed = state.followers; const auto& [owner, refit] : followed)
    if (owner) refit(before);
  // Laid out again as at a change of language: the captions' fits, the fixed windows' sizes.
  AnnounceLanguageChange();
  // Once each has its new size: wholly on its screen, or its title bar at the top left where it is larger.
  QMetaObject::invokeMethod(
      qApp,
      [] {
        for (QWidget* window : QApplication::topLevelWidgets())
          if (window->isVisible() && (window->windowType() == Qt::Window || window->windowType() == Qt::Dialog))
            KeepOnScreen(*window);
      },
      Qt::QueuedConnection);
}

int StartZoom() {
  const int kept = SharedKeptValue(QString::fromLatin1(kZoomKey), 100).toInt();
  return std::find(kZoomPercents.begin(), kZoomPercents.end(), kept) != kZoomPercents.end() ? kept : 100;
}

void KeepZoom(int percent) {
  KeepSharedValue(QString::fromLatin1(kZoomKey), percent);
}

namespace {

QMenu* MakeZoomMenu(QWidget* parent) {
  auto* menu = new QMenu(parent);
  menu->setObjectName(QStringLiteral("mnuZoom"));
  const auto retranslate = [menu] { menu->setTitle(QCoreApplication::translate("Zoom", "表示倍率(&Z)")); };
  retranslate();
  FollowLanguage(*menu, retranslate);
  auto* group = new QActionGroup(menu);
  group->setExclusive(true);
  for (const int percent : kZoomPercents) {
    QAction* action = menu->addAction(QStringLiteral("%1 %").arg(percent));
    action->setObjectName(QStringLiteral("mnuZoom%1").arg(percent));
    action->setCheckable(true);
    action->setActionGroup(group);
    QObject::connect(action, &QAction::triggered, menu, [percent] {
      SetZoom(percent / 100.0);
      KeepZoom(percent);
    });
  }
  // The check follows the zoom however it was chosen (the other main window, a test).
  const auto check = [menu](double) {
    const QString current = QStringLiteral("mnuZoom%1").arg(static_cast<int>(std::lround(Zoom() * 100)));
    for (QAction* action : menu->actions()) action->setChecked(action->objectName() == current);
  };
  check(Zoom());
  FollowZoom(*menu, check);
  return menu;
}

}  // namespace

QMenu* AddZoomMenu(QMenuBar& bar) {
  QMenu* menu = MakeZoomMenu(&bar);
  bar.addMenu(menu);
  return menu;
}

QMenu* AddZoomCommands(QWidget& window) {
  if (auto* made = window.findChild<QMenu*>(QStringLiteral("mnuZoom"), Qt::FindDirectChildrenOnly)) return made;
  QMenu* menu = MakeZoomMenu(&window);
  std::vector<QWidget*> owners{&window};
  for (QWidget* child : window.findChildren<QWidget*>())
    if (child->contextMenuPolicy() == Qt::ActionsContextMenu && !child->actions().isEmpty()) owners.push_back(child);
  window.setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* line = new QAction(&window);
  line->setSeparator(true);
  for (QWidget* owner : owners) {
    owner->addAction(line);
    owner->addAction(menu->menuAction());
  }
  return menu;
}

int Zoomed(int pixels) {
  const double factor = Zoom();
  return factor == 1.0 ? pixels : static_cast<int>(std::lround(pixels * factor));
}

QPoint Zoomed(const QPoint& at100) { return {Zoomed(at100.x()), Zoomed(at100.y())}; }
QSize Zoomed(const QSize& at100) { return {Zoomed(at100.width()), Zoomed(at100.height())}; }
QRect Zoomed(const QRect& at100) { return {Zoomed(at100.topLeft()), Zoomed(at100.size())}; }

void PlaceAt(QWidget& widget, const QRect& at100) {
  widget.setProperty(kPlace, at100);
  widget.setProperty(kPosition, QVariant());
  widget.setGeometry(Zoomed(at100));
}

void MoveAt(QWidget& widget, const QPoint& at100) {
  widget.setProperty(kPosition, at100);
  widget.setProperty(kPlace, QVariant());
  widget.move(Zoomed(at100));
}

void FixSizeAt(QWidget& widget, const QSize& at100) {
  widget.setProperty(kFixedSize, at100);
  widget.setFixedSize(Zoomed(at100));
}

void FixWidthAt(QWidget& widget, int at100) {
  widget.setProperty(kFixedWidth, at100);
  widget.setFixedWidth(Zoomed(at100));
}

void MinimumSizeAt(QWidget& widget, const QSize& at100) {
  widget.setProperty(kMinimumSize, at100);
  widget.setMinimumSize(Zoomed(at100));
}

QRect PlaceAt100(const QWidget& widget) {
  const QVariant place = widget.property(kPlace);
  return place.isValid() ? place.toRect() : widget.geometry();
}

std::optional<QSize> FixedSizeAt100(const QWidget& widget) {
  const QVariant size = widget.property(kFixedSize);
  if (!size.isValid()) return std::nullopt;
  return size.toSize();
}

void FollowZoom(QObject& owner, std::function<void(double before)> refit) {
  // A display opened at every run adds its own: the list keeps only those still open.
  DropGoneFollowers();
  State().followers.emplace_back(&owner, std::move(refit));
}

ZoomStyle::ZoomStyle(QStyle* base) : QProxyStyle(base) {}

int ZoomStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
  const bool outermost = Nesting() == 0;
  const Nested nested;
  const int value = QProxyStyle::pixelMetric(metric, option, widget);
  return outermost ? ZoomLength(value) : value;
}

int ZoomStyle::layoutSpacing(QSizePolicy::ControlType control1, QSizePolicy::ControlType control2,
                             Qt::Orientation orientation, const QStyleOption* option, const QWidget* widget) const {
  const bool outermost = Nesting() == 0;
  const Nested nested;
  const int value = QProxyStyle::layoutSpacing(control1, control2, orientation, option, widget);
  return outermost ? ZoomLength(value) : value;
}

QSize ZoomStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                  const QWidget* widget) const {
  // The contents come measured in the zoomed font. The style's margins and least sizes (a button's least
  // width) are lengths at 100 %, some of them its own constants: the contents taken back to 100 %, sized
  // there and zoomed, as a screen's scale does; never smaller than the contents themselves.
  const double factor = Zoom();
  // An item view's item or a header's section is sized from what its option carries (its text in the font,
  // its icon's size), already zoomed: the style's own margins zoom with its metrics.
  if (factor == 1.0 || Nesting() > 0 || type == CT_ItemViewItem || type == CT_HeaderSection)
    return QProxyStyle::sizeFromContents(type, option, size, widget);
  const Nested nested;
  const auto back = [factor](int length) { return static_cast<int>(std::lround(length / factor)); };
  const QSize contents(back(size.width()), back(size.height()));
  QSize at100;
  // The lengths an option carries (a frame's line, an icon's size) were taken at the zoom: back to 100 % too.
  if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option)) {
    QStyleOptionFrame copy(*frame);
    copy.lineWidth = back(frame->lineWidth);
    copy.midLineWidth = back(frame->midLineWidth);
    at100 = QProxyStyle::sizeFromContents(type, &copy, contents, widget);
  } else if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
    QStyleOptionButton copy(*button);
    copy.iconSize = QSize(back(button->iconSize.width()), back(button->iconSize.height()));
    at100 = QProxyStyle::sizeFromContents(type, &copy, contents, widget);
  } else {
    at100 = QProxyStyle::sizeFromContents(type, option, contents, widget);
  }
  return Zoomed(at100).expandedTo(size);
}

}  // namespace sway::gui
