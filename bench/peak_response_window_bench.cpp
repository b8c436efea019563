// The spectrum window's answer to an edit: from a changed damping ratio or period range to the repainted chart,
// for 200 periods of a 16000-sample record.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>

#include "bench/peak_response_fixture.h"
#include "bench/tick_fixture.h"
#include "common/gui/peak_response_chart.h"
#include "common/gui/peak_response_window.h"

namespace {

using sway::gui::SpectrumWindow;

// Types text into the named box and waits for the window to show the spectra it asks for.
void EditAndWait(SpectrumWindow& window, const char* box, const QString& text) {
  bool shown = false;
  const QMetaObject::Connection c =
      QObject::connect(&window, &SpectrumWindow::spectraShown, [&shown] { shown = true; });
  window.findChild<QLineEdit*>(QString::fromLatin1(box))->setText(text);
  while (!shown) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  QObject::disconnect(c);
  window.repaint();
}

SpectrumWindow& Window() {
  static SpectrumWindow* window = [] {
    auto* w = new SpectrumWindow;
    w->SetInputs({QStringLiteral("bench"), sway::bench::kSpectrumStep, sway::bench::SpectrumRecord()},
                 sway::gui::OneMassBuilding{0.8, 0.02, 3.0});
    w->show();
    while (w->Busy()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return w;
  }();
  return *window;
}

// A new ratio in the third box: one more spectrum, the others kept.
void BM_DampingChange(benchmark::State& bench) {
  SpectrumWindow& window = Window();
  static int k = 0;  // a ratio not asked for before, whichever run of the benchmark this is
  for (auto _ : bench) EditAndWait(window, "txtDamping3", QString::number(10.0 + 0.001 * ++k));
}
BENCHMARK(BM_DampingChange)->Unit(benchmark::kMillisecond)->UseRealTime();

// The longest period back and forth: every curve and the markers' readings on a new grid.
void BM_RangeChange(benchmark::State& bench) {
  SpectrumWindow& window = Window();
  auto* longest = window.findChild<QLineEdit*>(QStringLiteral("txtPeriodMax"));
  if (!window.findChild<QLineEdit*>(QStringLiteral("txtDamping3"))->text().isEmpty())
    EditAndWait(window, "txtDamping3", QString());
  for (auto _ : bench)
    EditAndWait(window, "txtPeriodMax",
                longest->text() == QStringLiteral("5") ? QStringLiteral("4.9") : QStringLiteral("5"));
}
BENCHMARK(BM_RangeChange)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return sway::bench::RunOffscreenBenchmarks(argc, argv); }
