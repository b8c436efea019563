// A display window's animation written frame by frame while the display is
// painted, for the command line and the display window's menu alike: the
// formats, what writes them, and which picture falls due at which tick.
#pragma once

#include <QAction>
#include <QImage>
#include <QRgb>
#include <QSize>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "common/gui/picture_box.h"
#include "common/run/excitation.h"

namespace sway::gui {

struct ExportRequest;

// What an animation can be written as.
enum class AnimationFormat { Gif, Mp4 };

// A GIF holds a frame at least a hundredth of a second.
inline constexpr int kMostFramesASecond = 100;
// Beyond this a run of minutes passes in a blink: a slip of the hand, not a figure.
inline constexpr double kLargestSpeed = 1000;
// Beyond a few screens' width a picture is no longer a figure but a slip of the hand.
inline constexpr int kLargestSide = 16384;

// Where an animation's frames go, whatever its format.
class AnimationSink {
 public:
  virtual ~AnimationSink() = default;
  // One frame, held delay hundredths of a second.
  virtual bool Add(const QImage& frame, int delay) = 0;
  // The file ended; false when any write failed (Problem() may say more).
  virtual bool Close() = 0;
  // Stopped before its end: nothing of the file is left.
  virtual void Cancel() = 0;
  // Why the last failure, when the sink knows more than that it failed.
  virtual QString Problem() const { return {}; }
};

// A format's writer (Open, then Add, Close or Cancel) as a sink.
template <class Writer>
class WriterSink final : public AnimationSink {
 public:
  Writer writer;
  bool Add(const QImage& frame, int delay) override { return writer.Add(frame, delay); }
  bool Close() override { return writer.Close(); }
  void Cancel() override { writer.Cancel(); }
};

// The format's writer begun at path (a picture of size, fps frames a second,
// drawn on the window's colour); none when it cannot be begun.
std::unique_ptr<AnimationSink> OpenAnimationWriter(AnimationFormat format, const QString& path, QSize size, int fps,
                                                   QRgb window);

// The message that a file of the format could not be begun, with the video
// module's reason when that is why.
QString AnimationNotBegun(AnimationFormat format, const QString& message);

// What an animation shows of a display window: the whole window, or its building (pctFig) alone.
QWidget& AnimatedPart(QWidget& display, bool building);

// The animation written while the display is painted, into one file or
// several from the same pictures: frame k is the display as it stands at run
// time k * speed / fps (the step shown then), except the last, which is the
// end of the run; there are as many frames as fall before the run's end, at
// least one (anim::FrameCount), and they last the run's duration / speed.
class AnimationRecorder {
 public:
  // The frames of drawn at size into an open sink.
  AnimationRecorder(QWidget& drawn, QSize size, AnimationSink& sink, int fps, double speed, double timeStep);
  // The command line's: the request's GIF and MP4 in its folder, of the window or its building.
  AnimationRecorder(QWidget& display, const ExportRequest& request, double timeStep);
  AnimationRecorder(const AnimationRecorder&) = delete;
  AnimationRecorder& operator=(const AnimationRecorder&) = delete;
  ~AnimationRecorder();

  // The files begun; false with the reason when one cannot be written (a sink given is open already).
  bool Open(QString& problem);
  // The display now shows step `shown`; last when the run's display ends there.
  void Shown(int shown, bool last);
  // The files ended; false with the reason when a write failed.
  bool Finish(QString& problem);
  // Stopped before the end: nothing of the files is left.
  void Cancel();
  int Frames() const { return frames_; }
  bool Ended() const { return ended_; }

 private:
  // One file the frames go to, and the name a failure says.
  struct Target {
    AnimationSink* sink;
    QString path;
  };

  QImage Picture() const;
  void Write(int delay);
  // Begins the request's file of a format, owned here; false with the reason when it cannot be.
  bool Begin(AnimationFormat format, const QString& path, QString& problem);

  QWidget* drawn_;  // the display window or its building
  const ExportRequest* request_ = nullptr;
  QRgb window_ = 0;
  QSize size_;
  std::vector<Target> targets_;                  // in the order they are written and ended
  std::vector<std::unique_ptr<AnimationSink>> owned_;  // the request's own files
  int fps_ = 25;
  double speed_ = 1;
  double timeStep_;
  int next_ = 0;     // the next frame to take
  QImage pending_;   // the frame taken but not written, its delay not known yet when last
  int frames_ = 0;   // written
  bool ended_ = false;
};

// A display window never shown, readied as the controller readies the one on
// screen, the overlay on or off as asked; its boxes draw as paths, so a
// picture of it at any size holds the lines.
template <class Picture, class State>
void PrepareHiddenDisplay(Picture& display, QAction& exactToggle, bool exact, const State& state) {
  exactToggle.setCheckable(true);
  exactToggle.setChecked(exact);
  display.SetExactToggle(&exactToggle);
  for (PictureBox* box : display.template findChildren<PictureBox*>()) box->DrawAsPaths();
  display.Prepare(state);
}

// One tick of the source's display (a session's, or a replay of it) painted;
// shown(step, last) is told the step whose time its boxes show. True when the
// display has ended; a run too short to show ends at once, its one picture
// the display as prepared.
template <class Source, class Picture, class Shown>
bool PaintNextTick(Source& source, Picture& display, ExcitationKind kind, Shown&& shown) {
  if (NothingToShow(source.Analysis())) {
    shown(0, true);
    return true;
  }
  const auto frame = source.NextFrame(kind, display.Peaks());
  const bool last = display.Paint(frame);
  // A tick at step i shows step i's time (its curves reach i + 1); one not drawn leaves the one before.
  shown(frame.drawn ? frame.step : std::max(frame.step - 1, 0), last);
  return last;
}

}  // namespace sway::gui
