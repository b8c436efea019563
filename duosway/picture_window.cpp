/*
 * Lays out the animation window and paints each tick's frame into it. The constructor walks
 * kSeries to create the peak and value boxes, so their order is the table's, and painting relies
 * on that. Prepare must run before the first tick, because the peak boxes' texts are themselves
 * the running peaks: Peaks reads them, a tick works from them and Paint writes them back. Texts
 * are registered as setters with texts_, so that a change of language can run them again. Places
 * are kept in pixels at 100 % zoom, and captions are refitted from those.
 */
#include "duosway/picture_window.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <vector>

#include "common/gui/figure_export.h"
#include "common/gui/controls.h"
#include "common/gui/accuracy_controls.h"
#include "common/gui/picture_box.h"
#include "common/gui/window_style.h"
#include "common/gui/zoom.h"
#include "common/text/numbers.h"

namespace duosway {
namespace {

using sway::gui::PictureBox;
using sway::gui::PlaceLabel;
using sway::gui::PlaceNumberBox;
using sway::gui::ShowNumber;
using sway::gui::TwipRect;
using sway::gui::TwipsToPixels;
namespace plot = sway::plot;

// Window and column geometry, twips.
constexpr double kWindowWidth = 12780;
constexpr double kWindowHeight = 8775;
constexpr double kLeftX = 120;     // captions and peak boxes
constexpr double kLeftWidth = 1455;
constexpr double kGraphX = 1680;
// One top per graph, 2160 twips apart, in the order of graphs_ and captionRows_.
constexpr std::array<double, 4> kGraphY{120, 2280, 4440, 6600};
constexpr double kRightX = 9120;   // building, current values, legend, periods
// The column ends at 9120 + 3495 = 12615, which leaves 165 of the window's width as a margin.
constexpr double kRightWidth = 3495;
// Starting at 120 the figure ends at 3855, just above the group of current values at 3900.
constexpr double kFigureHeight = 3735;
constexpr double kLabelHeight = 255;
constexpr double kBoxHeight = 300;
constexpr double kCaptionHeight = 495;  // a graph's caption: two lines

// A graph's caption, word-wrapped in its sunken box; its text is set as CaptionLines fits it.
QLabel* MakeBoxedLabel(QWidget* parent, const char* name, const QRect& where) {
  QLabel* label = PlaceLabel(parent, name, QString(), where, Qt::AlignCenter);
  label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  label->setWordWrap(true);
  return label;
}

QLineEdit* MakeBox(QWidget* parent, const char* name, const QRect& where, bool rightAligned) {
  QLineEdit* box = PlaceNumberBox(parent, name, where);
  // Only false changes anything: with true the alignment that PlaceNumberBox gave stays.
  if (!rightAligned) box->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return box;
}

void SetTextColor(QLabel* label, plot::Rgb rgb) {
  // Works on a copy of the label's own palette, so the other colour roles keep their values.
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, QColor(rgb.red, rgb.green, rgb.blue));
  label->setPalette(palette);
}

// A peak box is announced by its graph's caption and its heading ("応答加速度 一層目最大値").
void NamePeakBox(QLineEdit* box, const QLabel* caption, const QString& heading) {
  // The caption's text is read now, so the caption must be set before this is called.
  box->setAccessibleName(sway::gui::SpokenHeading(caption->text()) + QLatin1Char(' ') + heading);
}

}  // namespace

PictureWindow::PictureWindow(QWidget* parent) : PictureWindowBase(parent), texts_(*this, staticMetaObject.className()) {
  setObjectName(QStringLiteral("frmPicture"));
  // QT_TR_NOOP yields its literal unchanged and only marks it for translation; the lookup is left
  // to texts_.
  texts_.WindowTitle(QT_TR_NOOP("動画表示"));

  // Graphs with their captions and, below each, the peak boxes of the series it draws.
  struct GraphRow {
    const char* graph;
    const char* caption;
    const char* captionText;
    std::array<const char*, 2> peakLabels;
  };
  const std::array<GraphRow, 4> rows{{
      {"pctCac", "lblCac", QT_TR_NOOP("入力加速度(cm/s2)"), {"lblCacMax", nullptr}},
      {"pctAcc", "lblAcc", QT_TR_NOOP("応答加速度(cm/s2)"), {"lblAccMax1", "lblAccMax2"}},
      {"pctVel", "lblVel", QT_TR_NOOP("応答速度(cm/s)"), {"lblVelMax1", "lblVelMax2"}},
      {"pctDis", "lblDis", QT_TR_NOOP("応答変位(cm)"), {"lblDisMax1", "lblDisMax2"}},
  }};
  // Runs on across the rows: Cac gets box 0, Acc 1 and 2, Vel 3 and 4, Dis 5 and 6. This matches
  // the table's order only while kSeries keeps its series grouped by graph in the order of these
  // rows.
  std::size_t peak = 0;
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const double y = kGraphY[row];
    graphs_[row] = new PictureBox(QString::fromLatin1(rows[row].graph), plot::kGraphWidth, plot::kGraphHeight, this);
    // Only the corner is used, hence the zero size; the box was given its own size when it was
    // made.
    sway::gui::MoveAt(*graphs_[row], TwipRect(kGraphX, y, 0, 0).topLeft());
    for (const plot::Line& axis : plot::TwoMassAxes()) graphs_[row]->AddFixedLine(axis);
    QLabel* caption = MakeBoxedLabel(this, rows[row].caption, TwipRect(kLeftX, y, kLeftWidth, kCaptionHeight));
    // Copied out of rows for the setter to capture by value: rows ends with the constructor, while
    // the literal it points to lives on.
    const char* captionText = rows[row].captionText;
    texts_.Set(
        [this, caption, captionText] { caption->setText(sway::gui::CaptionLines(*caption, texts_.Tr(captionText))); });
    // The input graph's caption is kept by name because a steady wave replaces its text later.
    if (row == 0) lblCac_ = caption;
    // The list of widgets below starts empty and is filled as the peak boxes are made.
    captionRows_[row] = {caption, sway::gui::PlaceAt100(*caption).height(), {}};
    std::size_t story = 0;
    for (const Series& series : kSeries) {
      // The cast needs the rows to stand in the order of Graph's values. Time has no peak box and
      // is passed over.
      if (series.graph != static_cast<Graph>(row) || !series.peakBox) continue;
      const char* heading = row == 0     ? QT_TR_NOOP("最大値")
                            : story == 0 ? QT_TR_NOOP("一層目最大値")
                                         : QT_TR_NOOP("二層目最大値");
      // For row 1, y is 2280: the first heading is at 2880 and the second at 3495, whose box spans
      // 3750 to 4050. That leaves 390 before the next graph's row at 4440.
      const double top = y + 600 + 615 * static_cast<double>(story);
      QLabel* label = texts_.Text(
          PlaceLabel(this, rows[row].peakLabels[story], QString(), TwipRect(kLeftX, top, kLeftWidth, kLabelHeight)),
          heading);
      QLineEdit* box = MakeBox(this, series.peakBox, TwipRect(kLeftX, top + kLabelHeight, kLeftWidth, kBoxHeight), true);
      // The places are recorded before anything is moved. FitCaptions shifts from these, not from
      // where the widgets stand, so repeated fitting does not add up.
      captionRows_[row].below.push_back({label, sway::gui::PlaceAt100(*label)});
      captionRows_[row].below.push_back({box, sway::gui::PlaceAt100(*box)});
      box->setReadOnly(true);  // the boxes are the store of the running peaks
      // Registered after the caption's own setter, since the name is built from the caption's
      // text.
      texts_.Set([this, box, caption, heading] { NamePeakBox(box, caption, texts_.Tr(heading)); });
      peakBoxes_[peak++] = box;
      ++story;
    }
  }

  // The building: the ground line and its hatching belong to the box and survive clearing.
  pctFig_ = new PictureBox(QStringLiteral("pctFig"), kRightWidth, kFigureHeight, this);
  sway::gui::MoveAt(*pctFig_, TwipRect(kRightX, 120, 0, 0).topLeft());
  pctFig_->AddFixedLine({120, kFigureGroundY, 3360, kFigureGroundY});
  // Thirteen strokes, each falling 240 to the left: the first ends under the ground line's left
  // end at 120, the last starts at 3240.
  for (double x = 360; x <= 3240; x += 240) pctFig_->AddFixedLine({x, kFigureGroundY, x - 240, kFigureGroundY + 240});

  auto* fraValue = texts_.Title(new QGroupBox(this), QT_TR_NOOP("現在の値"));
  fraValue->setObjectName(QStringLiteral("fraValue"));
  sway::gui::PlaceAt(*fraValue, TwipRect(kRightX, 3900, kRightWidth, 2760));
  // The current values in the series table's order, two to a row.
  const std::array<std::pair<const char*, const char*>, kValueCount> labels{{
      {"lblDisplayTime", QT_TR_NOOP("現在の時刻(s)")},
      {"lblDisplayCac", QT_TR_NOOP("入力加速度")},
      {"lblDisplayAcc1", QT_TR_NOOP("応答加速度①")},
      {"lblDisplayAcc2", QT_TR_NOOP("応答加速度②")},
      {"lblDisplayVel1", QT_TR_NOOP("応答速度①")},
      {"lblDisplayVel2", QT_TR_NOOP("応答速度②")},
      {"lblDisplayDis1", QT_TR_NOOP("応答変位①")},
      {"lblDisplayDis2", QT_TR_NOOP("応答変位②")},
  }};
  // labels and kSeries are paired by index, so a series added or moved in the table needs the same
  // change in labels.
  for (std::size_t v = 0; v < kValueCount; ++v) {
    const double x = v % 2 == 0 ? 120 : 1785;
    // The integer division puts two values on one row: v = 5 gives row 2, so y = 1470, in the
    // right-hand column.
    const double y = 240 + 615 * static_cast<double>(v / 2);
    const QRect place = TwipRect(x, y, 1590, kLabelHeight);
    QLabel* label = PlaceLabel(fraValue, labels[v].first, QString(), place);
    // A longer caption takes the gap to the next column too.
    const QRect larger = TwipRect(x, y, 1650, kLabelHeight);
    const char* text = labels[v].second;
    texts_.Set([this, label, text, place, larger] {
      label->setText(texts_.Tr(text));
      sway::gui::FitCaption(*label, place, larger, false);
    });
    // The label and both of its places are kept because ShowCaptions changes its text and has to
    // fit it again.
    if (kSeries[v].input) {
      lblDisplayCac_ = label;
      lblDisplayCacPlace_ = place;
      lblDisplayCacLarger_ = larger;
    }
    // Only the time, v = 0, is right-aligned; the other values are set to the left.
    valueBoxes_[v] = MakeBox(fraValue, kSeries[v].valueBox, TwipRect(x, y + kLabelHeight, 1590, kBoxHeight), v == 0);
    QLineEdit* box = valueBoxes_[v];
    texts_.Set([box, label] { box->setAccessibleName(sway::gui::SpokenCaption(label->text())); });
  }

  SetTextColor(
      texts_.Text(PlaceLabel(this, "lblBlueLine", QString(), TwipRect(kRightX, 6720, kRightWidth, kLabelHeight)),
                  QT_TR_NOOP("青線：一層目の応答")),
      plot::PaletteColor(plot::kLightBlue));
  SetTextColor(
      texts_.Text(PlaceLabel(this, "lblRedLine", QString(), TwipRect(kRightX, 6990, kRightWidth, kLabelHeight)),
                  QT_TR_NOOP("赤線：二層目の応答")),
      plot::PaletteColor(plot::kLightRed));

  texts_.Text(PlaceLabel(this, "lblCycle1", QString(), TwipRect(kRightX, 7335, 1980, kLabelHeight)),
              QT_TR_NOOP("１次固有周期(s)："));
  txtCycle1_ = MakeBox(this, "txtCycle1", TwipRect(11160, 7290, 1455, kBoxHeight), true);
  texts_.Name(txtCycle1_, QT_TR_NOOP("１次固有周期(s)"));
  texts_.Text(PlaceLabel(this, "lblCycle2", QString(), TwipRect(kRightX, 7695, 1980, kLabelHeight)),
              QT_TR_NOOP("２次固有周期(s)："));
  txtCycle2_ = MakeBox(this, "txtCycle2", TwipRect(11160, 7650, 1455, kBoxHeight), true);
  texts_.Name(txtCycle2_, QT_TR_NOOP("２次固有周期(s)"));

  cmdExit_ = texts_.Text(new QPushButton(this), QT_TR_NOOP("強制終了"));
  cmdExit_->setObjectName(QStringLiteral("cmdExit"));
  sway::gui::PlaceAt(*cmdExit_, TwipRect(10680, 8115, 1935, 495));
  sway::gui::SetDefaultButton(*this, *cmdExit_);
  connect(cmdExit_, &QPushButton::clicked, this, &PictureWindow::forceStopRequested);

  // A steady wave's captions, once shown, again in the language just chosen; every caption's lines fitted.
  texts_.Set([this] {
    // This setter comes after those of the single captions: it replaces the plain input caption
    // they set and measures the texts they leave.
    captionShown_.clear();
    // The kind stays empty until ShowCaptions has run, and until then the plain captions stand.
    if (captionKind_) ShowCaptions(CaptionsFor(*captionKind_));
    FitCaptions();
    ShowAccuracyAgain();
  });

  sway::gui::ApplyFixedWindowStyle(*this);
  sway::gui::FixSizeAt(*this, {TwipsToPixels(kWindowWidth), TwipsToPixels(kWindowHeight)});
  cmdExit_->setFocus();
}

void PictureWindow::SetExactToggle(QAction* toggle) {
  exactToggle_ = toggle;
  // A null toggle is stored and nothing more: the accuracy label, figure menu and zoom commands
  // are added only with an action.
  if (!toggle) return;
  lblAccuracy_ = sway::gui::AttachExactToggleFor(*this, graphs_, *toggle, kSeries, kExactSeries);
  // The data is fetched when the lambda is called, not copied at this point.
  sway::gui::AddFigureMenu(*this, [this] { return ShownData(); });
  sway::gui::AddZoomCommands(*this);
}

void PictureWindow::Prepare(double naturalPeriod1, double naturalPeriod2) {
  // A tick starts from these texts, so a value left from an earlier run would count as a peak of
  // the new one. The value boxes and the building are not reset here.
  for (QLineEdit* box : peakBoxes_) box->setText(QStringLiteral("0"));
  for (PictureBox* graph : graphs_) graph->Clear();
  ShowNumber(txtCycle1_, QString::fromStdString(sway::FormatNumber(naturalPeriod1)));
  ShowNumber(txtCycle2_, QString::fromStdString(sway::FormatNumber(naturalPeriod2)));
}

PeakTexts PictureWindow::Peaks() const { return sway::gui::PeakBoxTexts(peakBoxes_); }

bool PictureWindow::ShowTick(AnalysisState& state, ExcitationKind kind) {
  // overlay_ belongs to the window and is handed over by reference, so an overlay made in one tick
  // is there for the next. The toggle is read anew on each call.
  return sway::gui::ShowTickIn(*this, ExactOn(), overlay_, state, kind);
}

void PictureWindow::FitCaptions() {
  // In the pixels at 100 %: the lines' height at the zoom now, taken back to them.
  const int box = TwipsToPixels(kCaptionHeight);
  for (const CaptionRow& row : captionRows_) {
    const QRect at100 = sway::gui::PlaceAt100(*row.caption);
    const int lines = row.caption->heightForWidth(row.caption->width());
    const int height = std::max(row.height, static_cast<int>(std::ceil(lines / sway::gui::Zoom())));
    if (at100.height() != height) sway::gui::PlaceAt(*row.caption, QRect(at100.topLeft(), QSize(at100.width(), height)));
    // A caption lower than the box would give a negative shift; the peaks then stay at their
    // recorded places instead of moving up.
    const int shift = std::max(0, height - box);
    for (const auto& [widget, place] : row.below)
      if (sway::gui::PlaceAt100(*widget) != place.translated(0, shift))
        sway::gui::PlaceAt(*widget, place.translated(0, shift));
  }
}

void PictureWindow::ShowCaptions(const InputCaptions& captions) {
  captionShown_ = captions.lblCac;
  captionKind_ = captions.kind;
  lblCac_->setText(sway::gui::CaptionLines(*lblCac_, QString::fromStdString(captions.lblCac)));
  // Must precede FitCaptions, which takes this height as the caption's minimum. Zero keeps the
  // height set before.
  if (captions.lblCacHeightTwips > 0) captionRows_[0].height = TwipsToPixels(captions.lblCacHeightTwips);
  FitCaptions();
  // An empty text leaves the value's label as it is.
  if (!captions.lblDisplayCac.empty()) {
    lblDisplayCac_->setText(QString::fromStdString(captions.lblDisplayCac));
    sway::gui::FitCaption(*lblDisplayCac_, lblDisplayCacPlace_, lblDisplayCacLarger_, false);
  }
  // The input's boxes are announced by what they now show.
  NamePeakBox(peakBoxes_[0], lblCac_, tr("最大値"));
  for (std::size_t v = 0; v < kValueCount; ++v)
    if (kSeries[v].input) valueBoxes_[v]->setAccessibleName(sway::gui::SpokenCaption(lblDisplayCac_->text()));
}

bool PictureWindow::Paint(const TickFrame& frame) {
  // A frame that is not drawn leaves the widgets untouched, yet its last flag still reaches the
  // caller so that the display can end.
  if (!frame.drawn) return frame.last;

  // The captions change once per animation: measuring and renaming them every tick would only cost time.
  if (frame.captions.set && frame.captions.lblCac != captionShown_) ShowCaptions(frame.captions);

  sway::gui::PaintGraphs(graphs_, lblAccuracy_, frame, kSeries, kExactSeries);
  KeepAccuracy(frame);
  pctFig_->SetFigure(frame.columns, frame.masses);
  // Puts the frame's peaks into the boxes that Peaks reads for the next tick; without this the
  // running maxima would be lost.
  sway::gui::PaintBoxes(valueBoxes_, peakBoxes_, frame);
  KeepShownRow(frame, kSeries);
  return frame.last;
}

}  // namespace duosway
