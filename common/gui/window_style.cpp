#include "common/gui/window_style.h"

#include "common/gui/kept_settings.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <optional>
#include <utility>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace sway::gui {
namespace {

// The window manager's frame around a window: known once a window has been
// on the screen, and taken from the last window known for one that has not.
QMargins FrameMargins(const QWidget& window) {
  static QMargins lastKnown;
  const QRect frame = window.frameGeometry(), client = window.geometry();
  const QMargins margins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                         frame.bottom() - client.bottom());
  if (margins.isNull()) return lastKnown;
  lastKnown = margins;
  return margins;
}

QRect FrameRect(const QWidget& window) { return window.geometry().marginsAdded(FrameMargins(window)); }

QRect AvailableArea(const QWidget& window, const QRect& frame) {
  QScreen* screen = QGuiApplication::screenAt(frame.center());
  if (!screen) screen = window.screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : frame;
}

// Whether the window has its window manager's frame now; a window shown for
// the first time gets it only once it is on the screen.
bool Framed(const QWidget& window) { return window.frameGeometry() != window.geometry(); }
// Set by a window's WindowPlace once the window has been shown: from then on
// the window system places its frame where move() says.
constexpr char kShownOnce[] = "swayShownOnce";

// Moves the window's frame to topLeft, then as little as it takes to lie
// wholly on the screen; a window larger than the screen keeps its title bar
// on it. Answers where the frame is meant to be.
QPoint PlaceFrame(QWidget& window, QPoint topLeft) {
  const QSize size = FrameRect(window).size();
  const QRect area = AvailableArea(window, QRect(topLeft, size));
  topLeft.setX(std::max(area.left(), std::min(topLeft.x(), area.right() + 1 - size.width())));
  topLeft.setY(std::max(area.top(), std::min(topLeft.y(), area.bottom() + 1 - size.height())));
  // For a window, move() places its frame; but a window already made and
  // never shown has its client put there, so the frame seen last is allowed for.
  QPoint client = topLeft;
  if (window.testAttribute(Qt::WA_WState_Created) && !window.property(kShownOnce).toBool() && !Framed(window)) {
    const QMargins frame = FrameMargins(window);
    client += QPoint(frame.left(), frame.top());
  }
  window.move(client);
  return topLeft;
}

// Where the window's frame goes to be centred in a rectangle.
QPoint CentredIn(const QWidget& window, const QRect& around) {
  const QSize size = FrameRect(window).size();
  return around.topLeft() + QPoint((around.width() - size.width()) / 2, (around.height() - size.height()) / 2);
}

class WindowPlace : public QObject {
 public:
  explicit WindowPlace(QWidget& window) : QObject(&window), window_(window) {
    setObjectName(QStringLiteral("windowPlace"));
    window.installEventFilter(this);
    frameWatch_.setInterval(10);
    connect(&frameWatch_, &QTimer::timeout, this, [this] {
      if (!meant_ || (!NoteFrame() && ++lookedFor_ > kMostLooks)) frameWatch_.stop();  // no window manager frames it
    });
    // A window still open when the program ends is kept where it stands.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
      if (window_.isVisible()) KeepPlace();
    });
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (meant_ && frameWatch_.isActive()) NoteFrame();
    if (event->spontaneous()) return QObject::eventFilter(watched, event);
    switch (event->type()) {
      case QEvent::Show: {
        // Before the window reaches the screen, so that it appears in place.
        QPoint placed;
        if (left_) {
          placed = PlaceFrame(window_, *left_);
        } else if (window_.testAttribute(Qt::WA_Moved)) {
          placed = PlaceFrame(window_, window_.pos());
        } else if (const QVariant kept = KeptValue(KeyOfPlace()); kept.isValid()) {
          placed = PlaceFrame(window_, kept.toPoint());  // where it was left last session, wholly on today's screen
        } else if (const QWidget* parent = window_.parentWidget()) {
          placed = PlaceFrame(window_, CentredIn(window_, FrameRect(*parent->window())));
        } else {
          placed = PlaceFrame(window_, CentredIn(window_, AvailableArea(window_, FrameRect(window_))));
        }
        window_.setProperty(kShownOnce, true);
        if (!Framed(window_)) {
          // The frame comes with no event of its own: looked for until it does.
          meant_ = placed;
          lookedFor_ = 0;
          frameWatch_.start();
        }
        break;
      }
      case QEvent::Hide:
        meant_.reset();
        frameWatch_.stop();
        left_ = window_.pos();
        KeepPlace();
        break;
      case QEvent::Move:
        // Placed by the program while hidden; what the window system does
        // to a hidden window (spontaneous) does not count.
        if (left_ && !window_.isVisible()) left_ = window_.pos();
        break;
      default:
        break;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  // Once the window manager has framed the window: a frame unlike the one
  // allowed for at its placing moves it once to where it was meant to be.
  bool NoteFrame() {
    if (!window_.isVisible() || !Framed(window_)) return false;
    frameWatch_.stop();
    const std::optional<QPoint> meant = std::exchange(meant_, std::nullopt);
    if (meant && window_.pos() != *meant) window_.move(*meant);
    return true;
  }

  // Windows are told apart by their control names; one without a name is not kept.
  QString KeyOfPlace() const {
    return window_.objectName().isEmpty() ? QString() : QStringLiteral("places/") + window_.objectName();
  }
  void KeepPlace() const {
    if (!KeyOfPlace().isEmpty()) KeepValue(KeyOfPlace(), window_.pos());
  }

  QWidget& window_;
  std::optional<QPoint> left_;   // where its frame was when last hidden, or placed since
  std::optional<QPoint> meant_;  // where its frame was placed at a showing, until it is framed
  QTimer frameWatch_;
  static constexpr int kMostLooks = 100;  // about 1 s of looks for the frame, which comes in milliseconds
  int lookedFor_ = 0;
};

// The fixed size at the layout's size for the captions it holds now.
void FitToLayout(QWidget& window) {
  window.setMinimumSize(0, 0);
  window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  window.adjustSize();
  window.setFixedSize(window.sizeHint().expandedTo(window.size()));
}

// Refits a window once, as it shows, its layout then having taken the captions set while it was hidden.
class RefitOnShow : public QObject {
 public:
  explicit RefitOnShow(QWidget& window) : QObject(&window), window_(window) {
    setObjectName(QStringLiteral("refitOnShow"));
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::Show) {
      window_.removeEventFilter(this);
      FitToLayout(window_);
      deleteLater();
    }
    return false;
  }

 private:
  QWidget& window_;
};

}  // namespace

void InstallJapaneseFont(QApplication& application) {
  const QString requested = QStringLiteral("ＭＳ ゴシック");
  QFont::insertSubstitutions(requested, {QStringLiteral("IPAGothic"), QStringLiteral("IPAexGothic"),
                                         QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans Mono CJK JP"),
                                         QStringLiteral("VL Gothic"), QStringLiteral("TakaoGothic")});
  QFont font(requested, 9);
  font.setStyleHint(QFont::SansSerif);
  application.setFont(font);
}

void PrepareApplication(QApplication& application) {
  InstallJapaneseFont(application);
  application.setQuitOnLastWindowClosed(false);
}

void ApplyFixedWindowStyle(QWidget& window) {
  window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                        Qt::MSWindowsFixedSizeDialogHint);
  window.adjustSize();
  window.setFixedSize(window.sizeHint().expandedTo(window.size()));
  KeepWindowPlace(window);
  FollowZoom(window, [&window](double) {
    if (!FixedSizeAt100(window)) RefitFixedWindow(window);
  });
}

void RefitFixedWindow(QWidget& window) {
  // A hidden window (behind a dialog or the display) lays nothing out: it is refitted as it shows again.
  if (!window.isVisible()) {
    if (!window.findChild<QObject*>(QStringLiteral("refitOnShow"), Qt::FindDirectChildrenOnly)) new RefitOnShow(window);
    return;
  }
  // Once every layout has taken its captions' sizes: each tells the one around it by a posted request.
  QMetaObject::invokeMethod(
      &window, [&window] { FitToLayout(window); }, Qt::QueuedConnection);
}

void KeepWindowPlace(QWidget& window) {
  if (!window.findChild<QObject*>(QStringLiteral("windowPlace"), Qt::FindDirectChildrenOnly)) new WindowPlace(window);
}

void KeepOnScreen(QWidget& window) { PlaceFrame(window, FrameRect(window).topLeft()); }

void CentreOnWindow(QWidget& window, const QWidget& other) {
  PlaceFrame(window, CentredIn(window, FrameRect(other)));
}

void PrepareEnvironment() {
  // A setting of the user's own is kept.
  if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
}

void ReturnFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

QTimer* MakeIdleMemoryTimer(QObject* parent, std::function<void()> giveBack) {
  constexpr int kIdleMs = 20000;
  auto* timer = new QTimer(parent);
  timer->setSingleShot(true);
  timer->setInterval(kIdleMs);
  QObject::connect(timer, &QTimer::timeout, parent, [giveBack = std::move(giveBack)] {
    giveBack();
    ReturnFreedMemory();
  });
  return timer;
}

void ConfigureAnimationTimer(QTimer& timer) {
  timer.setObjectName(QStringLiteral("Timer1"));
  timer.setTimerType(Qt::PreciseTimer);
  timer.setSingleShot(false);
  timer.setInterval(50);
}

}  // namespace sway::gui
