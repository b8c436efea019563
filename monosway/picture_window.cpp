/*
 * Lays out the animation window in twips and paints one computed frame after another into it. The
 * constructor builds the graph column and the right column, whose boxes and graphs are kept in
 * arrays indexed like the series tables. Prepare writes the natural period, ShowTick starts the
 * work of each step, and Paint puts a frame on the widgets and reports whether it was the last.
 * The peak boxes are input as well as output: Peaks reads back the texts from which the next
 * running peaks are formed. The steady displacement wave replaces the input's captions, which are
 * remembered so that they survive a change of language.
 */
#include "monosway/picture_window.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <vector>

#include "common/gui/figure_export.h"
#include "common/gui/controls.h"
#include "common/gui/accuracy_controls.h"
#include "common/gui/picture_box.h"
#include "common/gui/window_style.h"
#include "common/gui/zoom.h"
#include "common/text/numbers.h"

namespace monosway {

namespace gui = sway::gui;
namespace plot = sway::plot;

namespace {

// Client area in twips: 120 beyond the right edge of pctFig and below the last graph.
constexpr double kClientWidth = 12375.0;
constexpr double kClientHeight = 8775.0;

constexpr double kGraphX = 1320.0;
// The tops are 2160 twips apart. The captions and peak boxes beside a graph take 1680 of them, the
// minus box starting at 1380 and being 300 high, so they end before the next graph's begin.
constexpr std::array<double, kSegmentCount> kGraphY{120.0, 2280.0, 4440.0, 6600.0};
// The figure column fixes the window's width: 8760 + 3495 + 120 = 12375, which is kClientWidth.
// Change them together.
constexpr double kFigX = 8760.0;
constexpr double kFigSize = 3495.0;
constexpr double kBoxHeight = 300.0;

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, Qt::Alignment alignment,
                  const QRect& geometry) {
  // The temporary byte array lives until the end of this full expression, so the pointer is valid
  // during the call but must not be kept beyond it.
  return gui::PlaceLabel(parent, name.toLatin1().constData(), text, geometry, alignment);
}

QLineEdit* MakeBox(QWidget* parent, const QString& name, const QRect& geometry) {
  return gui::PlaceNumberBox(parent, name.toLatin1().constData(), geometry);
}

// QString::fromStdString reads the bytes as UTF-8, so the Japanese captions have to arrive in that
// encoding.
QString Text(const std::string& text) { return QString::fromStdString(text); }

// Rewriting an unchanged text would only cost a repaint.
void SetIfChanged(QLabel* label, const std::string& text) {
  const QString value = Text(text);
  if (label->text() != value) label->setText(value);
}

void SetIfChanged(QLineEdit* box, const std::string& text) { gui::ShowNumber(box, Text(text)); }

// The peak boxes are announced by their graph's caption and heading ("応答加速度 ﾌﾟﾗｽ最大値").
void NamePeakBoxes(QLineEdit* plus, QLineEdit* minus, const QLabel* caption) {
  const QString heading = gui::SpokenHeading(caption->text());
  plus->setAccessibleName(heading + QCoreApplication::translate("monosway::PictureWindow", " ﾌﾟﾗｽ最大値"));
  minus->setAccessibleName(heading + QCoreApplication::translate("monosway::PictureWindow", " ﾏｲﾅｽ最大値"));
}

}  // namespace

PictureWindow::PictureWindow(QWidget* parent) : PictureWindowBase(parent), texts_(*this, staticMetaObject.className()) {
  setObjectName(QStringLiteral("frmPicture"));
  texts_.WindowTitle(QT_TR_NOOP("動画、グラフ表示"));
  BuildGraphColumn();
  BuildRightColumn();
  // A steady wave's captions, once shown, again in the language just chosen.
  texts_.Set([this] {
    // The columns' own callbacks set the table's captions, so those of the displayed wave are put
    // back here. Clearing captionShown_ also makes the next frame that brings captions count as
    // new.
    captionShown_.clear();
    if (captionKind_) ShowCaptions(CaptionsFor(*captionKind_));
    ShowAccuracyAgain();
  });
  resize(sizeHint());
  gui::ApplyFixedWindowStyle(*this);
  // Takes the size before zoom, whereas sizeHint returns it already zoomed.
  gui::FixSizeAt(*this, {gui::TwipsToPixels(kClientWidth), gui::TwipsToPixels(kClientHeight)});
  cmdExit_->setFocus();
}

PictureWindow::~PictureWindow() = default;

QSize PictureWindow::sizeHint() const {
  return gui::Zoomed(QSize(gui::TwipsToPixels(kClientWidth), gui::TwipsToPixels(kClientHeight)));
}

void PictureWindow::BuildGraphColumn() {
  struct Row {
    const char* graph;
    const char* caption;
    const char* captionText;
    const char* plusLabel;
    const char* minusLabel;
  };
  static constexpr std::array<Row, kSegmentCount> kRows{{
      {"pctCac", "lblCac", QT_TRANSLATE_NOOP("monosway::PictureWindow", "入力加速度"), "Label1", "Label2"},
      {"pctAcc", "lblAcc", QT_TRANSLATE_NOOP("monosway::PictureWindow", "応答加速度"), "Label3", "Label4"},
      {"pctVel", "lblVel", QT_TRANSLATE_NOOP("monosway::PictureWindow", "応答速度"), "Label5", "Label6"},
      {"pctDis", "lblDis", QT_TRANSLATE_NOOP("monosway::PictureWindow", "応答変位"), "Label7", "Label8"},
  }};
  constexpr double left = 120.0;
  constexpr double width = 1095.0;
  std::size_t row = 0;
  for (const Series& series : kSeries) {
    // row counts only the series that have a graph, so it differs from the position in kSeries
    // once one is skipped. The series with a graph must number kSegmentCount and come in the order
    // of kRows.
    if (series.graph == Graph::None) continue;
    const Row& names = kRows[row];
    const double y = kGraphY[row];
    graphs_[row] = new gui::PictureBox(QString::fromLatin1(names.graph), plot::kGraphWidth, plot::kGraphHeight, this);
    gui::MoveAt(*graphs_[row], gui::TwipRect(kGraphX, y, 0, 0).topLeft());
    for (const plot::Line& axis : plot::OneMassAxes()) graphs_[row]->AddFixedLine(axis);
    const QRect place = gui::TwipRect(left, y, width, kBoxHeight);
    QLabel* caption = MakeLabel(this, QString::fromLatin1(names.caption), QString(), Qt::AlignHCenter, place);
    // Longer words take two lines, as wide as the gap to the graph allows, down to the peak's caption.
    const QRect larger = gui::TwipRect(left, y, kGraphX - left - 15.0, 420.0);
    const char* captionText = names.captionText;
    // The callback outlives this pass of the loop, so it captures the pointers and rectangles by
    // value. A caption has 1095 twips of width, or 1320 - 120 - 15 = 1185 in the larger rectangle.
    texts_.Set([this, caption, captionText, place, larger] {
      caption->setText(texts_.Tr(captionText));
      gui::FitCaption(*caption, place, larger, true);
    });
    caption->setFrameShape(QFrame::Box);
    // ShowCaptions later changes this caption's words and must fit them again, so both rectangles
    // are kept along with the label.
    if (series.input) {
      lblCac_ = caption;
      lblCacPlace_ = place;
      lblCacLarger_ = larger;
    }
    texts_.Text(MakeLabel(this, QString::fromLatin1(names.plusLabel), QString(), Qt::AlignLeft,
                          gui::TwipRect(left, y + 420.0, width, 240.0)),
                QT_TR_NOOP("ﾌﾟﾗｽ最大値"));
    QLineEdit* plus = MakeBox(this, QString::fromLatin1(series.peakBox), gui::TwipRect(left, y + 660.0, width, kBoxHeight));
    texts_.Text(MakeLabel(this, QString::fromLatin1(names.minusLabel), QString(), Qt::AlignLeft,
                          gui::TwipRect(left, y + 1140.0, width, 240.0)),
                QT_TR_NOOP("ﾏｲﾅｽ最大値"));
    QLineEdit* minus =
        MakeBox(this, QString::fromLatin1(series.minusBox), gui::TwipRect(left, y + 1380.0, width, kBoxHeight));
    // The peaks are read back at every tick; typed text would corrupt them.
    plus->setReadOnly(true);
    minus->setReadOnly(true);
    // The names are built from the caption's text, so this is registered after the callback that
    // sets the caption.
    texts_.Set([plus, minus, caption] { NamePeakBoxes(plus, minus, caption); });
    // Graph row keeps its plus box at 2 x row and its minus box at 2 x row + 1: row 3, the
    // displacement, uses 6 and 7. ShowCaptions relies on this when it takes boxes 0 and 1 as the
    // input's.
    peakBoxes_[2 * row] = plus;
    peakBoxes_[2 * row + 1] = minus;
    ++row;
  }
}

void PictureWindow::BuildRightColumn() {
  pctFig_ = new gui::PictureBox(QStringLiteral("pctFig"), kFigSize, kFigSize, this);
  gui::MoveAt(*pctFig_, gui::TwipRect(kFigX, 120.0, 0, 0).topLeft());
  // Line9, the ground, and the 26 hatching lines below it, 120 twips apart.
  pctFig_->AddFixedLine({120.0, kFigureGroundY, 3360.0, kFigureGroundY});
  // Each hatching line falls 240 twips while running 120 to the left: the first goes from (240,
  // 3120) to (120, 3360).
  for (int x = 240; x <= 3240; x += 120) {
    const double top = static_cast<double>(x);
    pctFig_->AddFixedLine({top, kFigureGroundY, top - 120.0, 3360.0});
  }

  auto* fraValue = texts_.Title(new QGroupBox(this), QT_TR_NOOP("現時刻の解析結果の値"));
  fraValue->setObjectName(QStringLiteral("fraValue"));
  gui::PlaceAt(*fraValue, gui::TwipRect(kFigX, 3720.0, kFigSize, 3060.0));
  // The current values in the series table's order, each below the last.
  static constexpr std::array<std::pair<const char*, const char*>, kValueCount> kLabels{{
      {"lblTime", QT_TRANSLATE_NOOP("monosway::PictureWindow", "時刻(s)：")},
      {"lblCac1", QT_TRANSLATE_NOOP("monosway::PictureWindow", "入力加速度(cm/s2)")},
      {"lblAcc1", QT_TRANSLATE_NOOP("monosway::PictureWindow", "応答加速度(cm/s2)")},
      {"lblVel1", QT_TRANSLATE_NOOP("monosway::PictureWindow", "応答速度(cm/s)")},
      {"lblDis1", QT_TRANSLATE_NOOP("monosway::PictureWindow", "応答変位(cm)")},
  }};
  // Positions are relative to the group box. Rows are 540 twips apart, so the fifth starts at 360
  // + 4 x 540 = 2520 and ends at 2820, inside the frame's height of 3060.
  double y = 360.0;
  for (std::size_t v = 0; v < kValueCount; ++v) {
    const QRect place = gui::TwipRect(120.0, y, 1860.0, kBoxHeight);
    QLabel* label = MakeLabel(fraValue, QString::fromLatin1(kLabels[v].first), QString(),
                              v == 0 ? Qt::AlignRight : Qt::AlignLeft, place);
    // Longer words take two lines, centred on the box beside.
    const QRect larger = gui::TwipRect(120.0, y - 60.0, 1860.0, 420.0);
    const char* text = kLabels[v].second;
    texts_.Set([this, label, text, place, larger] {
      label->setText(texts_.Tr(text));
      gui::FitCaption(*label, place, larger, true);
    });
    // Kept for the same reason as the graph's caption: the steady displacement wave changes the
    // quantity and unit named here.
    if (kSeries[v].input) {
      lblCac1_ = label;
      lblCac1Place_ = place;
      lblCac1Larger_ = larger;
    }
    // Index v means the same series in kLabels, kSeries and valueBoxes_, so a new value needs its
    // entry at the same place in each.
    valueBoxes_[v] =
        MakeBox(fraValue, QString::fromLatin1(kSeries[v].valueBox), gui::TwipRect(2040.0, y, 1335.0, kBoxHeight));
    QLineEdit* box = valueBoxes_[v];
    texts_.Set([box, label] { box->setAccessibleName(gui::SpokenCaption(label->text())); });
    y += 540.0;
  }

  texts_.Text(MakeLabel(this, QStringLiteral("lblCycle"), QString(), Qt::AlignRight,
                        gui::TwipRect(kFigX, 6960.0, 1860.0, kBoxHeight)),
              QT_TR_NOOP("建物固有周期(s)："));
  // The box ends at 1920 + 1575 = 3495 twips from kFigX, flush with the figure's right edge; the
  // button below does so with 1080 + 2415.
  txtCycle_ = MakeBox(this, QStringLiteral("txtCycle"), gui::TwipRect(kFigX + 1920.0, 6960.0, 1575.0, kBoxHeight));
  texts_.Name(txtCycle_, QT_TR_NOOP("建物固有周期(s)"));

  cmdExit_ = texts_.Text(new QPushButton(this), QT_TR_NOOP("強制終了(&X)"));
  cmdExit_->setObjectName(QStringLiteral("cmdExit"));
  gui::PlaceAt(*cmdExit_, gui::TwipRect(kFigX + 1080.0, 7800.0, 2415.0, 615.0));
  gui::SetDefaultButton(*this, *cmdExit_);
  // The click is only passed on as a signal; this window neither stops the animation nor closes
  // itself here.
  connect(cmdExit_, &QPushButton::clicked, this, &PictureWindow::forceStopRequested);
}

void PictureWindow::SetExactToggle(QAction* toggle) {
  exactToggle_ = toggle;
  // Without a toggle the accuracy label, the figure menu and the zoom commands are all left out.
  if (!toggle) return;
  lblAccuracy_ = gui::AttachExactToggleFor(*this, graphs_, *toggle, kSeries, kExactSeries);
  gui::AddFigureMenu(*this, [this] { return ShownData(); });
  gui::AddZoomCommands(*this);
}

void PictureWindow::Prepare(double naturalPeriod) { SetIfChanged(txtCycle_, sway::FormatNumber(naturalPeriod)); }

// The running peaks are carried from tick to tick as the texts of these boxes, so whatever they
// show is what the next comparison starts from.
PeakTexts PictureWindow::Peaks() const { return gui::PeakBoxTexts(peakBoxes_); }

bool PictureWindow::ShowTick(AnalysisState& state, ExcitationKind kind) {
  // ExactOn() is asked anew at each tick, while overlay_ is a member and so carries its progress
  // over from one tick to the next.
  return gui::ShowTickIn(*this, ExactOn(), overlay_, state, kind);
}

void PictureWindow::ShowCaptions(const InputCaptions& captions) {
  // The caption with the unit serves as the key that Paint compares, and the kind is kept because
  // the words can be rendered from it again in another language.
  captionShown_ = captions.lblCac1;
  captionKind_ = captions.kind;
  SetIfChanged(lblCac_, captions.lblCac);
  SetIfChanged(lblCac1_, captions.lblCac1);
  // Fitting depends on the words, so it follows the two text changes and starts from the
  // rectangles saved when the columns were built.
  gui::FitCaption(*lblCac_, lblCacPlace_, lblCacLarger_, true);
  gui::FitCaption(*lblCac1_, lblCac1Place_, lblCac1Larger_, true);
  // The input's boxes are announced by what they now show.
  NamePeakBoxes(peakBoxes_[0], peakBoxes_[1], lblCac_);
  for (std::size_t v = 0; v < kValueCount; ++v)
    if (kSeries[v].input) valueBoxes_[v]->setAccessibleName(gui::SpokenCaption(lblCac1_->text()));
}

bool PictureWindow::Paint(const TickFrame& frame) {
  // A frame with nothing drawn leaves the previous picture, values and peaks on screen, and still
  // passes on whether the display has ended.
  if (!frame.drawn) return frame.last;

  // The captions change once per animation: renaming the boxes every tick would only cost time.
  if (frame.captions.set && frame.captions.lblCac1 != captionShown_) ShowCaptions(frame.captions);
  gui::PaintGraphs(graphs_, lblAccuracy_, frame, kSeries, kExactSeries);
  KeepAccuracy(frame);
  // The column and the mass are passed as pointer and count, one of each, pointing into the frame.
  pctFig_->SetFigure({&frame.column, 1}, {&frame.mass, 1});
  gui::PaintBoxes(valueBoxes_, peakBoxes_, frame);
  KeepShownRow(frame, kSeries);
  return frame.last;
}

}  // namespace monosway
