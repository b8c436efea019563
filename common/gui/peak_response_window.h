// frmSpectrum: the response spectrum of a run's ground acceleration, with the building set on it.
#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "common/exact/exact_solutions.h"
#include "common/messages/outcome.h"
#include "common/peak_response/peak_response_view.h"

class QPagedPaintDevice;

namespace sway::gui {

class SpectrumChart;

// The ground acceleration a spectrum is taken of.
struct SpectrumRecord {
  QString source;                          // the wave file's name, or the action that made the motion
  double timeStep = 0;                     // s
  std::vector<double> groundAcceleration;  // cm/s^2, one per step from t = 0
  // How a wave file was read: its component, the unit of its numbers and the
  // factor they were multiplied by; the component empty for a steady wave.
  QString component{}, unit{};
  double scale = 1.0;
  QString origin{};  // what the motion is and how to show another, said under the record
  Message originCause{};  // the origin as keys, said again after a change of language (empty: origin as it is)
};

// The building, the quantities and every text and check the window shows are
// the core's (see peak_response_view.h).
using sway::OneMassBuilding;
using sway::SpectrumBuilding;
using sway::SpectrumQuantity;
using sway::SpectrumView;
using sway::TwoMassBuilding;

// Picks a file to write: the window's own title for the dialog, a proposed
// name and a filter; an empty answer writes nothing.
using SavePathChooser = std::function<QString(QWidget* parent, const QString& proposal, const QString& filter)>;

class SpectrumWindow : public QWidget {
  Q_OBJECT

 public:
  explicit SpectrumWindow(QWidget* owner = nullptr);
  ~SpectrumWindow() override;

  // Shows this record and building: the damping boxes return to the
  // building's own ratio and 5 %; the period range and the chart's options stay.
  void SetInputs(const SpectrumRecord& record, const SpectrumBuilding& building);

  // The spectra on screen (CP932, CRLF), the chart as PNG and SVG, and the
  // chart and its numbers to the clipboard.
  Outcome SaveCsv(const QString& path) const;
  Outcome SavePng(const QString& path) const;
  Outcome SaveSvg(const QString& path) const;
  void CopyToClipboard() const;
  // For print: the chart as PNG at times its logical size, and as a one-page vector PDF;
  // painted onto a printer's page, as large as fits.
  Outcome SavePngAt(const QString& path, int times) const;
  Outcome SavePdf(const QString& path) const;
  void PaintPage(QPagedPaintDevice& page) const;

  // Replaces the file dialog behind the save buttons (tests).
  void SetSavePathChooser(SavePathChooser chooser);

  // True while a computation runs or waits; the chart shows the last finished one.
  // Closing the window stops it at once.
  bool Busy() const;

  // Shrinks the window to the available area of its owner's screen, and grows it as far as that to hold its
  // wrapped texts clear of the chart.
  void FitToScreen();
  const SpectrumChart& Chart() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  // A language change sets every text again, the record's caption and the spectra's texts too.
  void changeEvent(QEvent* event) override;

 signals:
  // A computation finished and its result is on the chart.
  void spectraShown();

 private:
  struct Parts;
  Parts* parts_;

  void BuildControls();
  void SetTexts();  // every caption, name and description of the controls, in the current language
  void KeepChoices();
  void Recompute();
  void Collect();
  void Redraw();
  void ShowStatus();
  void ShowBuilding(const SpectrumView& view);
  void HoldTexts();
  void SaveWithChooser(const QString& proposal, const QString& filter,
                       Outcome (SpectrumWindow::*save)(const QString&) const);
  void SaveWithChooser(const QString& proposal, const QString& filter,
                       const std::function<Outcome(const QString&)>& save);
};

// The one call the main windows make: opens owner's spectrum window, made on
// first use and kept with owner, showing this record and building.
SpectrumWindow* ShowSpectrumWindow(QWidget* owner, const SpectrumRecord& record, const SpectrumBuilding& building);

}  // namespace sway::gui
