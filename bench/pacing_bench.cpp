// Pacing of a real 10 s animation: each program's main window, its boxes filled and Start pressed with
// the display ticked, played to the end message. The display must keep the model's time scale, so
// the wall time from the first tick to the last may differ from its intervals by at most 2 %.
// On a real X server (SWAY_XSERVER_PID names it) it also reads the CPU time
// per tick of this program and of the server, which draws what the program sends.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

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

// The CPU time per tick between two readings, in ms: the program's, and with an X server its and both together.
void ReportCpuPerTick(benchmark::State& bench, const CpuTimes& first, const CpuTimes& end, int ticks) {
  const double perTick = 1e3 / ticks;
  bench.counters["program_cpu_ms_per_tick"] = (end.program - first.program) * perTick;
  if (XServer()) {
    bench.counters["server_cpu_ms_per_tick"] = (end.server - first.server) * perTick;
    bench.counters["cpu_ms_per_tick"] = (end.program - first.program + end.server - first.server) * perTick;
  }
}

// Stamps every timer event of the animation timer before the window's tick handles it.
class TickClock : public QObject {
 public:
  explicit TickClock(QTimer& timer) {
    clock_.start();
    timer.installEventFilter(this);
  }

  int ticks = 0;
  qint64 firstNs = 0;
  qint64 lastNs = 0;
  qint64 longestGapNs = 0;
  CpuTimes firstCpu;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Timer) {
      const qint64 now = clock_.nsecsElapsed();
      if (ticks == 0) {
        firstNs = now;
        firstCpu = CpuTimes::Now();
      }
      else longestGapNs = std::max(longestGapNs, now - lastNs);
      lastNs = now;
      ++ticks;
    }
    return false;
  }

 private:
  QElapsedTimer clock_;
};

// Fills the analysis time, presses Start with the display ticked and waits in
// the event loop, as the program itself does, for the end message. A run of
// StepCount steps ticks from its first shown step up to step StepCount - 1.
template <typename MainWindow>
void BM_Pacing(benchmark::State& bench, const char* duration, int firstShownStep) {
  for (auto _ : bench) {
    MainWindow window;
    window.show();
    QApplication::processEvents();
    auto* timer = window.template findChild<QTimer*>(QStringLiteral("Timer1"));
    TickClock clock(*timer);
    QEventLoop loop;
    bool ended = false;
    QString unexpected;
    CpuTimes endCpu;
    sway::gui::SetMessageHandler([&](const sway::gui::MessageRequest& request) {
      endCpu = CpuTimes::Now();
      if (request.title == QStringLiteral("解析終了")) ended = true;
      else unexpected = request.title + QStringLiteral(": ") + request.text;
      loop.quit();
      return sway::gui::MessageAnswer::Ok;
    });
    QTimer::singleShot(kGiveUpMs, &loop, &QEventLoop::quit);

    window.template findChild<QLineEdit*>(QStringLiteral("txtTl"))->setText(QString::fromLatin1(duration));
    window.template findChild<QCheckBox*>(QStringLiteral("chkPicture"))->setChecked(true);
    window.template findChild<QPushButton*>(QStringLiteral("cmdStart"))->click();
    loop.exec();
    sway::gui::SetMessageHandler(nullptr);

    const int expectedTicks = window.State().StepCount - 1 - firstShownStep;
    const double intervalMs = timer->interval();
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
    // From just before the first tick to the end message, which the last one opens: every tick and the waits between.
    ReportCpuPerTick(bench, clock.firstCpu, endCpu, std::max(clock.ticks, 1));

    if (!unexpected.isEmpty()) {
      bench.SkipWithError(unexpected.toStdString().c_str());
    } else if (!ended) {
      bench.SkipWithError("no end message within 60 s");
    } else if (clock.ticks != expectedTicks || clock.ticks < 2) {
      bench.SkipWithError(("ticks " + std::to_string(clock.ticks) + " instead of " + std::to_string(expectedTicks)).c_str());
    } else if (std::abs(errorPercent) > kAllowedErrorPercent) {
      // A failed run reports no counters: the message carries the figures.
      bench.SkipWithError(("pacing error " + Fixed(errorPercent, 2) + " % beyond 2 %: " + Fixed(wallMs / 1e3, 3) +
                           " s wall for " + std::to_string(clock.ticks - 1) + " intervals of " + Fixed(intervalMs, 0) +
                           " ms, longest gap " + Fixed(static_cast<double>(clock.longestGapNs) / 1e6, 1) + " ms")
                              .c_str());
    }
    QApplication::processEvents();  // the closed display's deferred deletion
  }
}

// The floor beneath a display's tick: a bare window of the display's size whose
// only work per tick is one number in one box, on the same precise timer.
void BM_BareTick(benchmark::State& bench, int intervalMs, int ticks) {
  for (auto _ : bench) {
    QWidget window;
    window.resize(852, 585);
    auto* box = new QLineEdit(&window);
    box->setGeometry(600, 300, 106, 20);
    box->setReadOnly(true);
    window.show();
    QApplication::processEvents();
    QTimer timer;
    sway::gui::ConfigureAnimationTimer(timer);
    timer.setInterval(intervalMs);
    TickClock clock(timer);
    QEventLoop loop;
    CpuTimes endCpu;
    int shown = 0;
    QObject::connect(&timer, &QTimer::timeout, [&] {
      box->setText(QString::number(shown * 0.001234567, 'g', 15));
      if (++shown == ticks) {
        endCpu = CpuTimes::Now();
        timer.stop();
        loop.quit();
      }
    });
    timer.start();
    loop.exec();
    bench.SetIterationTime(static_cast<double>(clock.lastNs - clock.firstNs) / 1e9);
    bench.counters["ticks"] = ticks;
    ReportCpuPerTick(bench, clock.firstCpu, endCpu, ticks);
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
  for (auto* registered : {benchmark::RegisterBenchmark("BM_Pacing/duosway", BM_Pacing<duosway::MainWindow>, "4.01", 1),
                           benchmark::RegisterBenchmark("BM_Pacing/monosway", BM_Pacing<monosway::MainWindow>, "20", 0)})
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
