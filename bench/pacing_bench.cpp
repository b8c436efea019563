// Pacing of a real 10 s animation: each program's main window, its boxes filled and Return pressed on
// Start with the display ticked, played to the end message. The display must keep the model's time
// scale, so the wall time from the first tick to the last may differ from its intervals by at most 2 %.
// On a real X server (SWAY_XSERVER_PID names it) it also reads the CPU time of this program and of the
// server, which draws what the program sends, from the key press to the end message on the screen, per
// tick; and the same of a bare window that does the least a display could.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>

#if defined(SWAY_HAVE_XCB)
#include <xcb/xcb.h>
#endif

#include "bench/process_cpu.h"
#include "common/gui/message_box.h"
#include "common/gui/window_style.h"
#include "duosway/main_window.h"
#include "monosway/main_window.h"

namespace {

constexpr double kAllowedErrorPercent = 2.0;
constexpr int kGiveUpMs = 60000;  // an animation six times late is a fault, not a slow tick

std::string Fixed(double value, int digits) {
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, digits);
  return std::string(text, written.ptr);
}

// The X server named by SWAY_XSERVER_PID, if any.
std::optional<pid_t> XServer() {
  bool ok = false;
  const int pid = qEnvironmentVariableIntValue("SWAY_XSERVER_PID", &ok);
  return ok && pid > 0 ? std::optional<pid_t>(pid) : std::nullopt;
}

// CPU seconds so far of this program and of the X server (0 without one).
struct CpuTimes {
  double program = 0;
  double server = 0;

  static CpuTimes Now() {
    const std::optional<pid_t> server = XServer();
    return {sway::bench::CpuSecondsOf(getpid()).value_or(0),
            server ? sway::bench::CpuSecondsOf(*server).value_or(0) : 0};
  }
};

void KeepScreen(const char* name);

// Stamps every timer event of the animation timer before the window's tick handles it.
class TickClock : public QObject {
 public:
  explicit TickClock(QTimer& timer, std::string name = {}) : name_(std::move(name)) {
    clock_.start();
    timer.installEventFilter(this);
  }

  int ticks = 0;
  qint64 firstNs = 0;
  qint64 lastNs = 0;
  qint64 longestGapNs = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Timer) {
      const qint64 now = clock_.nsecsElapsed();
      if (ticks == 0) firstNs = now;
      else longestGapNs = std::max(longestGapNs, now - lastNs);
      lastNs = now;
      ++ticks;
      if (ticks == kPictureTick && !name_.empty()) KeepScreen((name_ + "-tick").c_str());
    }
    return false;
  }

 private:
  static constexpr int kPictureTick = 200;  // the screen kept as the earlier ticks left it
  std::string name_;
  QElapsedTimer clock_;
};

// Waits until the X server has handled every request sent so far, so that its
// CPU time includes drawing them. Nothing to wait for without one.
void SyncWithServer() {
#if defined(SWAY_HAVE_XCB)
  if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
    xcb_connection_t* connection = x11->connection();
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
  }
#endif
}

// With SWAY_PICTURE_PREFIX set, the screen as the X server holds it is kept
// as <prefix>-<name>.png: the pixels a change to the display's drawing must
// leave as they were, compared between two builds.
void KeepScreen(const char* name) {
  const QByteArray prefix = qgetenv("SWAY_PICTURE_PREFIX");
  if (prefix.isEmpty()) return;
  SyncWithServer();
  QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(prefix) + QLatin1Char('-') +
                                                      QString::fromLatin1(name) + QStringLiteral(".png"));
}

// The span a user waits through: from the key press that starts the run to
// the end message on the screen. Start() stamps the press; the span ends once
// the end message has been painted and the X server has drawn it, and the box
// is then answered as a person would.
class Span : public QObject {
 public:
  explicit Span(std::string name = {}) : name_(std::move(name)) { qApp->installEventFilter(this); }
  ~Span() override { qApp->removeEventFilter(this); }

  void Start() {
    SyncWithServer();
    first_ = CpuTimes::Now();
  }

  bool ended = false;
  QString endTitle;
  std::function<void()> onEnd;  // once the end message has been answered

  // The CPU time per tick over the span, in ms: the program's, and with an X server its and both together.
  void Report(benchmark::State& bench, int ticks) const {
    const double perTick = 1e3 / std::max(ticks, 1);
    bench.counters["program_cpu_ms_per_tick"] = (end_.program - first_.program) * perTick;
    if (XServer()) {
      bench.counters["server_cpu_ms_per_tick"] = (end_.server - first_.server) * perTick;
      bench.counters["cpu_ms_per_tick"] = (end_.program - first_.program + end_.server - first_.server) * perTick;
    }
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || ended) return false;
    auto* box = qobject_cast<QMessageBox*>(watched);
    if (!box || !box->isVisible()) return false;
    // After this paint the window is flushed to the server; then the end is stamped and the box answered.
    ended = true;
    endTitle = box->windowTitle();
    QTimer::singleShot(0, box, [this, box] {
      SyncWithServer();
      end_ = CpuTimes::Now();
      if (!name_.empty()) KeepScreen((name_ + "-end").c_str());
      box->done(QMessageBox::Ok);
      if (onEnd) onEnd();
    });
    return false;
  }

 private:
  std::string name_;  // of the screen kept at the end message, if any
  CpuTimes first_;
  CpuTimes end_;
};

// A key press on button, as a person starts the run.
void PressReturn(QWidget* button) {
  button->setFocus();
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(button, &press);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(button, &release);
}

// The pace from the first tick to the last against the timer's intervals, as counters.
double ReportPacing(benchmark::State& bench, const TickClock& clock, double intervalMs) {
  const double expectedMs = (clock.ticks - 1) * intervalMs;
  const double wallMs = static_cast<double>(clock.lastNs - clock.firstNs) / 1e6;
  const double errorPercent = (wallMs - expectedMs) / expectedMs * 100.0;
  bench.SetIterationTime(wallMs / 1e3);
  bench.counters["interval_ms"] = intervalMs;
  bench.counters["ticks"] = clock.ticks;
  bench.counters["expected_s"] = expectedMs / 1e3;
  bench.counters["wall_s"] = wallMs / 1e3;
  bench.counters["error_pct"] = errorPercent;
  bench.counters["longest_gap_ms"] = static_cast<double>(clock.longestGapNs) / 1e6;
  return errorPercent;
}

// Fills the analysis time, ticks the display and presses Return on Start, then
// waits in the event loop, as the program itself does, through the display to
// the end message. A run of StepCount steps ticks from its first shown step up to step StepCount - 1.
template <typename MainWindow>
void BM_Pacing(benchmark::State& bench, const char* name, const char* duration, int firstShownStep) {
  for (auto _ : bench) {
    MainWindow window;
    window.show();
    QApplication::processEvents();
    auto* timer = window.template findChild<QTimer*>(QStringLiteral("Timer1"));
    TickClock clock(*timer, name);
    window.template findChild<QLineEdit*>(QStringLiteral("txtTl"))->setText(QString::fromLatin1(duration));
    window.template findChild<QCheckBox*>(QStringLiteral("chkPicture"))->setChecked(true);
    QEventLoop loop;
    Span span(name);
    // Out of the loop once the driver has closed the display after the answered end message.
    span.onEnd = [&loop] { loop.quit(); };
    QTimer::singleShot(kGiveUpMs, &loop, &QEventLoop::quit);
    QTimer::singleShot(0, &window, [&] {
      span.Start();
      PressReturn(window.template findChild<QPushButton*>(QStringLiteral("cmdStart")));
    });
    loop.exec();

    const int expectedTicks = window.State().StepCount - 1 - firstShownStep;
    const double intervalMs = timer->interval();
    const double errorPercent = ReportPacing(bench, clock, intervalMs);
    span.Report(bench, std::max(clock.ticks, 1));

    if (!span.ended) {
      bench.SkipWithError("no end message within 60 s");
    } else if (span.endTitle != QStringLiteral("解析終了")) {
      bench.SkipWithError(("unexpected message: " + span.endTitle.toStdString()).c_str());
    } else if (clock.ticks != expectedTicks || clock.ticks < 2) {
      bench.SkipWithError(("ticks " + std::to_string(clock.ticks) + " instead of " + std::to_string(expectedTicks)).c_str());
    } else if (std::abs(errorPercent) > kAllowedErrorPercent) {
      // A failed run reports no counters: the message carries the figures.
      bench.SkipWithError(("pacing error " + Fixed(errorPercent, 2) + " % beyond 2 %: " +
                           Fixed(static_cast<double>(clock.lastNs - clock.firstNs) / 1e9, 3) + " s wall for " +
                           std::to_string(clock.ticks - 1) + " intervals of " + Fixed(intervalMs, 0) +
                           " ms, longest gap " + Fixed(static_cast<double>(clock.longestGapNs) / 1e6, 1) + " ms")
                              .c_str());
    }
    QApplication::processEvents();  // the closed display's deferred deletion
  }
}

// The floor beneath a display: the same span shape with the least work a
// display could do. Return on a button of a bare main window opens a bare
// window of the display's size and hides the main one; on the same precise
// timer each tick writes one number into one box; after the last tick the
// same end message comes up over it, and once it is answered the window
// closes and the main window comes back. Its pacing is measured as the
// programs' is, and not checked: it is what the programs are set against.
void BM_BareTick(benchmark::State& bench, int intervalMs, int ticks) {
  for (auto _ : bench) {
    QWidget main;
    main.resize(400, 300);
    auto* start = new QPushButton(QStringLiteral("解析開始(&A)"), &main);
    start->setAutoDefault(true);
    main.show();
    QApplication::processEvents();
    QTimer timer;
    sway::gui::ConfigureAnimationTimer(timer);
    timer.setInterval(intervalMs);
    TickClock clock(timer);
    QEventLoop loop;
    Span span;
    QPointer<QWidget> display;
    QLineEdit* box = nullptr;
    int shown = 0;
    QObject::connect(start, &QPushButton::clicked, [&] {
      display = new QWidget;
      display->setAttribute(Qt::WA_DeleteOnClose);
      display->resize(852, 585);
      box = new QLineEdit(display);
      box->setGeometry(600, 300, 106, 20);
      box->setReadOnly(true);
      timer.start();
      display->show();
      main.hide();
    });
    QObject::connect(&timer, &QTimer::timeout, [&] {
      box->setText(QString::number(shown * 0.001234567, 'g', 15));
      if (++shown < ticks) return;
      timer.stop();
      sway::gui::ShowMessage(display, sway::MessageIcon::Information, QStringLiteral("解析終了"),
                             QStringLiteral("解析終了しました。"));
      display->close();
      main.show();
      loop.quit();
    });
    QTimer::singleShot(kGiveUpMs, &loop, &QEventLoop::quit);
    QTimer::singleShot(0, &main, [&] {
      span.Start();
      PressReturn(start);
    });
    loop.exec();
    ReportPacing(bench, clock, intervalMs);
    span.Report(bench, ticks);
    if (!span.ended) bench.SkipWithError("no end message within 60 s");
    QApplication::processEvents();
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Offscreen unless the caller chose a platform, e.g. xcb under a virtual display.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  sway::gui::PrepareEnvironment();  // as the programs start
  QApplication application(argc, argv);
  sway::gui::PrepareApplication(application);
  benchmark::AddCustomContext("platform", QApplication::platformName().toStdString());
  // 10 s of wall time each at the default time step of 0.01 s: 400 intervals of
  // 25 ms (duosway shows steps 1 to 402 of 4.01 s), 2000 intervals of 5 ms
  // (monosway shows steps 0 to 2001 of 20 s).
  for (auto* registered : {benchmark::RegisterBenchmark("BM_Pacing/duosway", BM_Pacing<duosway::MainWindow>, "duosway", "4.01", 1),
                           benchmark::RegisterBenchmark("BM_Pacing/monosway", BM_Pacing<monosway::MainWindow>, "monosway", "20", 0)})
    registered->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
  for (auto* registered : {benchmark::RegisterBenchmark("BM_BareTick/25ms", BM_BareTick, 25, 400),
                           benchmark::RegisterBenchmark("BM_BareTick/5ms", BM_BareTick, 5, 2000)})
    registered->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
