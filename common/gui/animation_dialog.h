// frmAnimationSave: what an animation's file of the display holds (its
// format, the whole display or the building alone, its size, frames a second
// and speed) and where it goes.
#pragma once

#include <QSize>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>

#include "common/gui/animation_recorder.h"
#include "common/gui/language.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace sway::gui {

// One animation's file as the dialog asks it.
struct AnimationSettings {
  AnimationFormat format = AnimationFormat::Gif;
  bool building = false;  // the building alone, not the whole display
  QSize size;             // pixels
  int fps = 25;           // frames a second of playing time
  double speed = 1;       // the playing time's speed-up over the run's real pace
  QString path;
};

// The formats the dialog offers, in its list's order.
inline constexpr std::array kOfferedFormats{AnimationFormat::Gif, AnimationFormat::Mp4};

// The proposed file name and the chooser's filter of a format.
QString AnimationFileName(AnimationFormat format);
QString AnimationFileFilter(AnimationFormat format);

class AnimationDialog : public QWidget {
  Q_OBJECT

 public:
  using Chosen = std::function<void(const AnimationSettings& settings)>;

  // wholeSize and buildingSize are the display window's and its building's,
  // the sizes first proposed; chosen is told the settings once the file is chosen.
  AnimationDialog(QSize wholeSize, QSize buildingSize, Chosen chosen, QWidget* parent);

 private:
  // The boxes read; false after the message that names the box that cannot be taken.
  bool Read(AnimationSettings& settings);
  void Save();
  // The size of the part chosen, as first proposed.
  void ProposeSize();
  // One side typed: the other follows, so the picture keeps its shape.
  void KeepShape(bool widthTyped);
  QSize PartSize() const;

  WindowTexts texts_;
  QSize whole_, building_;
  Chosen chosen_;
  QComboBox* cboFormat_ = nullptr;
  QRadioButton* optWhole_ = nullptr;
  QRadioButton* optBuilding_ = nullptr;
  QLabel* lblWidth_ = nullptr;
  QLineEdit* txtWidth_ = nullptr;
  QLabel* lblHeight_ = nullptr;
  QLineEdit* txtHeight_ = nullptr;
  QLabel* lblFps_ = nullptr;
  QLineEdit* txtFps_ = nullptr;
  QLabel* lblSpeed_ = nullptr;
  QLineEdit* txtSpeed_ = nullptr;
};

}  // namespace sway::gui
