// The windows' zoom, for a projector or the back of a lecture hall: every
// window drawn as if the screen's own scale were multiplied by it (fonts,
// controls, graphs and the building in proportion), changed live from the
// menu and kept for the user's next session.
#pragma once

#include <QProxyStyle>
#include <QRect>
#include <QSize>
#include <array>
#include <functional>
#include <optional>

class QMenu;
class QMenuBar;
class QObject;
class QWidget;

namespace sway::gui {

// The zooms the menu offers, in per cent; 100 is the windows as designed.
inline constexpr std::array<int, 3> kZoomPercents{100, 150, 200};

// The zoom now: 1 for 100 %.
double Zoom();
// Every window, open or hidden, takes the zoom at once: the application's
// font scaled from its size at 100 %, the style's lengths, each fixed place
// and size kept by the functions below, then every window laid out again as
// at a language change and moved wholly onto its screen where it still fits.
void SetZoom(double factor);

// The user's kept zoom in per cent (keeping on), else 100; one for both programs.
int StartZoom();
void KeepZoom(int percent);

// The menu 「表示倍率(&Z)」 (mnuZoom) with its checkable items 100 % (mnuZoom100),
// 150 % (mnuZoom150) and 200 % (mnuZoom200), the current one checked:
// choosing one zooms every window and keeps the choice.
QMenu* AddZoomMenu(QMenuBar& bar);
// The same menu at the end of a window's context menu and of each of its
// controls' own (a display's graphs), so that a running display zooms too.
QMenu* AddZoomCommands(QWidget& window);

// A length, point, size or rectangle of the windows at 100 %, at the zoom now
// (each edge's place and each length rounded apart, as a screen's scale does).
int Zoomed(int pixels);
QPoint Zoomed(const QPoint& at100);
QSize Zoomed(const QSize& at100);
QRect Zoomed(const QRect& at100);

// A control at a fixed place or with a fixed size given at 100 %: set at the
// zoom now and again at every zoom.
void PlaceAt(QWidget& widget, const QRect& at100);
void MoveAt(QWidget& widget, const QPoint& at100);
void FixSizeAt(QWidget& widget, const QSize& at100);
void FixWidthAt(QWidget& widget, int at100);
void MinimumSizeAt(QWidget& widget, const QSize& at100);
// The place a widget was given at 100 % (its geometry when it was given
// none), and the fixed size, if it was given one.
QRect PlaceAt100(const QWidget& widget);
std::optional<QSize> FixedSizeAt100(const QWidget& widget);

// Calls refit (with the zoom before) after every later zoom change, once the
// fixed places and sizes are set, while owner lives.
void FollowZoom(QObject& owner, std::function<void(double before)> refit);

// The application's style with every length (a metric, a layout's spacing,
// a button's least width) multiplied by the zoom; a style made for a few
// controls of their own derives from it to follow the zoom too.
class ZoomStyle : public QProxyStyle {
 public:
  explicit ZoomStyle(QStyle* base = nullptr);
  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;
  int layoutSpacing(QSizePolicy::ControlType control1, QSizePolicy::ControlType control2,
                    Qt::Orientation orientation, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override;
};

}  // namespace sway::gui
