/*
 * Builds the window that asks how an animation is to be saved, checks the answers and hands them
 * to a callback; no frame is drawn or written here. The constructor lays out the fields and
 * registers their captions with texts_, so that wording and spoken names are set in one place. The
 * size of the chosen part fills the width and height boxes, and its shape then ties one box to the
 * other while the user types. Saving goes through Read, then the file chooser, and only when both
 * give a result does the window close and the callback receive the settings.
 */
#include "common/gui/animation_dialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "common/gui/controls.h"
#include "common/gui/figure_export.h"
#include "common/gui/message_box.h"
#include "common/gui/window_style.h"
#include "common/gui/zoom.h"
#include "common/text/numbers.h"

namespace sway::gui {
namespace {

constexpr const char* kContext = "AnimationDialog";

// The literals passed here are also wrapped in QT_TRANSLATE_NOOP with the same context, because
// the translation tools collect marked literals; a literal left unmarked would find no
// translation.
QString Tr(const char* source) { return QCoreApplication::translate(kContext, source); }

QString FormatName(AnimationFormat format) {
  return format == AnimationFormat::Gif ? QStringLiteral("GIF") : QStringLiteral("MP4 (H.264)");
}

// A whole number within [1, most] as the programs read a number; none when the text says another.
std::optional<int> WholeWithin(const QString& text, int most) {
  const double value = ParseNumber(text.toStdString());
  // The range is tested before the cast, since converting a NaN or an oversized double to int is
  // undefined; the negated form also turns NaN away. A fraction fails the second test: 12.5 casts
  // to 12, which differs.
  if (!(value >= 1 && value <= most) || static_cast<double>(static_cast<int>(value)) != value) return std::nullopt;
  return static_cast<int>(value);
}

// Rounds halves up, for positive values only: 337.5 becomes 338.
int Rounded(double value) { return static_cast<int>(value + 0.5); }

}  // namespace

// The extension agrees with the pattern AnimationFileFilter gives for the same format; a new
// format needs a case in both.
QString AnimationFileName(AnimationFormat format) {
  return format == AnimationFormat::Gif ? QStringLiteral("animation.gif") : QStringLiteral("animation.mp4");
}

QString AnimationFileFilter(AnimationFormat format) {
  return format == AnimationFormat::Gif ? QStringLiteral("GIF (*.gif)") : QStringLiteral("MP4 (*.mp4)");
}

AnimationDialog::AnimationDialog(QSize wholeSize, QSize buildingSize, Chosen chosen, QWidget* parent)
    : QWidget(parent, Qt::Window), texts_(*this, kContext), whole_(wholeSize), building_(buildingSize),
      chosen_(std::move(chosen)) {
  setObjectName(QStringLiteral("frmAnimationSave"));
  // Closing destroys the window, so it must be created with new and not be used by its creator
  // after it has closed.
  setAttribute(Qt::WA_DeleteOnClose);
  texts_.WindowTitle(QT_TRANSLATE_NOOP("AnimationDialog", "アニメーションの保存"));

  auto* column = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  column->addLayout(form);
  // A caption, its box (named by the caption) and what the box counts in.
  auto row = [&](const char* labelName, const char* caption, QWidget* field, const char* unitName,
                 const char* unit) {
    QLabel* label = MakeLabel(this, labelName, QString(), Qt::AlignLeft);
    // The buddy makes the caption's & letter move the focus to the field.
    label->setBuddy(field);
    texts_.Text(label, caption);
    // Reads the label's text, so it is registered after the caption that supplies it.
    texts_.Set([label, field] {
      label->setAccessibleName(SpokenCaption(label->text()));
      field->setAccessibleName(SpokenCaption(label->text()));
    });
    auto* line = new QHBoxLayout;
    line->addWidget(field);
    if (unitName) {
      QLabel* counted = MakeLabel(this, unitName, QString(), Qt::AlignLeft);
      texts_.Text(counted, unit);
      texts_.Set([counted] { counted->setAccessibleName(counted->text()); });
      line->addWidget(counted);
    }
    line->addStretch();
    form->addRow(label, line);
    return label;
  };
  auto numberBox = [&](const char* name, const QString& text) {
    QLineEdit* box = MakeNumberBox(this, name, text);
    box->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + Zoomed(12));
    return box;
  };

  cboFormat_ = new QComboBox(this);
  cboFormat_->setObjectName(QStringLiteral("cboFormat"));
  // Each item carries its format as data, which Read casts back, so neither the order nor the
  // wording of the list matters.
  for (const AnimationFormat format : kOfferedFormats)
    cboFormat_->addItem(FormatName(format), static_cast<int>(format));
  row("lblFormat", QT_TRANSLATE_NOOP("AnimationDialog", "形式(&F)："), cboFormat_, nullptr, nullptr);

  auto* fraPart = new QGroupBox(this);
  fraPart->setObjectName(QStringLiteral("fraPart"));
  texts_.Title(fraPart, QT_TRANSLATE_NOOP("AnimationDialog", "範囲"));
  texts_.Set([fraPart] { fraPart->setAccessibleName(fraPart->title()); });
  auto* parts = new QHBoxLayout(fraPart);
  optWhole_ = MakeOption(fraPart, "optWhole", QString());
  optBuilding_ = MakeOption(fraPart, "optBuilding", QString());
  texts_.Text(optWhole_, QT_TRANSLATE_NOOP("AnimationDialog", "表示全体(&W)"));
  texts_.Text(optBuilding_, QT_TRANSLATE_NOOP("AnimationDialog", "建物のみ(&B)"));
  for (QRadioButton* option : {optWhole_, optBuilding_}) {
    texts_.Set([option] { option->setAccessibleName(SpokenCaption(option->text())); });
    parts->addWidget(option);
  }
  parts->addStretch();
  optWhole_->setChecked(true);
  form->addRow(fraPart);

  txtWidth_ = numberBox("txtWidth", QString());
  lblWidth_ = row("lblWidth", QT_TRANSLATE_NOOP("AnimationDialog", "幅(&I)："), txtWidth_, "lblWidthUnit",
                  QT_TRANSLATE_NOOP("AnimationDialog", "ピクセル"));
  txtHeight_ = numberBox("txtHeight", QString());
  lblHeight_ = row("lblHeight", QT_TRANSLATE_NOOP("AnimationDialog", "高さ(&H)："), txtHeight_, "lblHeightUnit",
                   QT_TRANSLATE_NOOP("AnimationDialog", "ピクセル(縦横比は保たれます)"));
  txtFps_ = numberBox("txtFps", QStringLiteral("25"));
  lblFps_ = row("lblFps", QT_TRANSLATE_NOOP("AnimationDialog", "毎秒のコマ数(&R)："), txtFps_, "lblFpsUnit",
                QT_TRANSLATE_NOOP("AnimationDialog", "コマ(1 から 100)"));
  txtSpeed_ = numberBox("txtSpeed", QStringLiteral("1"));
  lblSpeed_ = row("lblSpeed", QT_TRANSLATE_NOOP("AnimationDialog", "再生速度(&P)："), txtSpeed_, "lblSpeedUnit",
                  QT_TRANSLATE_NOOP("AnimationDialog", "倍(1 が実時間)"));

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  QPushButton* cmdSave = MakeButton(this, "cmdSave", QString());
  QPushButton* cmdCancel = MakeButton(this, "cmdCancel", QString());
  texts_.Text(cmdSave, QT_TRANSLATE_NOOP("AnimationDialog", "保存(&S)..."));
  texts_.Text(cmdCancel, QT_TRANSLATE_NOOP("AnimationDialog", "キャンセル"));
  for (QPushButton* button : {cmdSave, cmdCancel}) {
    texts_.Set([button] { button->setAccessibleName(SpokenCaption(button->text())); });
    buttons->addWidget(button);
  }
  // A plain QWidget, unlike a QDialog, does not close on Escape by itself.
  cmdCancel->setShortcut(Qt::Key_Escape);
  column->addLayout(buttons);

  // Called directly because optWhole_ was checked before the connection below existed. Listening
  // to that one option is enough: the two exclude each other, so a switch either way toggles it.
  ProposeSize();
  connect(optWhole_, &QRadioButton::toggled, this, [this] { ProposeSize(); });
  // textEdited fires for the user's typing but not for setText, so the box KeepShape fills does
  // not call it back in turn.
  connect(txtWidth_, &QLineEdit::textEdited, this, [this] { KeepShape(true); });
  connect(txtHeight_, &QLineEdit::textEdited, this, [this] { KeepShape(false); });
  connect(cmdSave, &QPushButton::clicked, this, &AnimationDialog::Save);
  connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
  SetDefaultButton(*this, *cmdSave);
  texts_.Set([this] { RefitFixedWindow(*this); });
  ApplyFixedWindowStyle(*this);
}

QSize AnimationDialog::PartSize() const { return optBuilding_->isChecked() ? building_ : whole_; }

// Replaces whatever was typed, so switching the part starts again from that part's own size.
void AnimationDialog::ProposeSize() {
  const QSize size = PartSize();
  txtWidth_->setText(QString::number(size.width()));
  txtHeight_->setText(QString::number(size.height()));
}

// Follows the typed side with the other one. With a part of 800 by 600, typing 400 as the width
// gives 400 * 0.75 = 300 as the height.
void AnimationDialog::KeepShape(bool widthTyped) {
  const QSize shape = PartSize();
  // An empty size has no ratio and could divide by zero below.
  if (shape.isEmpty()) return;
  QLineEdit* typed = widthTyped ? txtWidth_ : txtHeight_;
  QLineEdit* other = widthTyped ? txtHeight_ : txtWidth_;
  const std::optional<int> side = WholeWithin(typed->text(), kLargestSide);
  // While the typed text is not a valid side, such as a box just cleared, the other box keeps its
  // last value.
  if (!side) return;
  const double ratio = widthTyped ? static_cast<double>(shape.height()) / shape.width()
                                  : static_cast<double>(shape.width()) / shape.height();
  // A very flat part can round to nothing: 1000 by 10 at width 20 gives 0.2, which rounds to 0 and
  // is raised to 1.
  other->setText(QString::number(std::clamp(Rounded(*side * ratio), 1, kLargestSide)));
}

// Stops at the first refused box, in the order width, height, frame rate, speed. On false the
// settings may be partly filled, so the caller must drop them.
bool AnimationDialog::Read(AnimationSettings& settings) {
  // Returns false so that a check can return it directly, with the faulty entry selected ready for
  // retyping.
  auto refuse = [this](QLineEdit* box, const QString& problem) {
    ShowMessage(this, MessageIcon::Warning, Tr(QT_TRANSLATE_NOOP("AnimationDialog", "アニメーションの保存")), problem);
    box->setFocus();
    box->selectAll();
    return false;
  };
  auto whole = [&](QLineEdit* box, const QLabel* label, int most, int& value) {
    const std::optional<int> read = WholeWithin(box->text(), most);
    if (read) value = *read;
    return read ? true
                : refuse(box, Tr(QT_TRANSLATE_NOOP("AnimationDialog", "%1には 1 から %2 までの整数を入力して下さい。")).arg(SpokenCaption(label->text())).arg(most));
  };
  settings.format = static_cast<AnimationFormat>(cboFormat_->currentData().toInt());
  settings.building = optBuilding_->isChecked();
  int width = 0, height = 0;
  if (!whole(txtWidth_, lblWidth_, kLargestSide, width) || !whole(txtHeight_, lblHeight_, kLargestSide, height) ||
      !whole(txtFps_, lblFps_, kMostFramesASecond, settings.fps))
    return false;
  settings.size = QSize(width, height);
  const double speed = ParseNumber(txtSpeed_->text().toStdString());
  // Unlike the other boxes, speed may be a fraction such as 0.5; zero and NaN are refused.
  if (!(speed > 0 && speed <= kLargestSpeed))
    return refuse(txtSpeed_,
                  Tr(QT_TRANSLATE_NOOP("AnimationDialog", "%1には 0 より大きく %2 以下の数を入力して下さい。")).arg(SpokenCaption(lblSpeed_->text())).arg(kLargestSpeed));
  settings.speed = speed;
  return true;
}

void AnimationDialog::Save() {
  AnimationSettings settings;
  if (!Read(settings)) return;
  settings.path = ChooseFigureFile(this, Tr(QT_TRANSLATE_NOOP("AnimationDialog", "アニメーションの保存")), AnimationFileName(settings.format),
                                   AnimationFileFilter(settings.format));
  // Without a path the window stays open with its entries intact.
  if (settings.path.isEmpty()) return;
  // Copied before close(), which schedules this window and its members for deletion, so the call
  // does not rest on chosen_.
  const Chosen chosen = chosen_;
  close();
  chosen(settings);
}

}  // namespace sway::gui
