#include "common/gui/animation_recorder.h"

#include <QCoreApplication>
#include <QDir>
#include <QPalette>

#include "common/display/animation_frames.h"
#include "common/gui/command_line.h"
#include "common/gui/figure_export.h"
#include "common/gui/gif_writer.h"

namespace sway::gui {

std::unique_ptr<AnimationSink> OpenAnimationWriter(AnimationFormat format, const QString& path, QSize size, int fps,
                                                   QRgb window) {
  switch (format) {
    case AnimationFormat::Gif: {
      auto gif = std::make_unique<WriterSink<GifWriter>>();
      if (!gif->writer.Open(path, size, DisplayPalette(window))) return nullptr;
      return gif;
    }
    case AnimationFormat::Mp4:
      // The video's writer goes here: its Open(path, size, fps), as a WriterSink.
      static_cast<void>(fps);
      return nullptr;
  }
  return nullptr;
}

QWidget& AnimatedPart(QWidget& display, bool building) {
  if (building)
    if (auto* figure = display.findChild<PictureBox*>(QStringLiteral("pctFig"))) return *figure;
  return display;
}

AnimationRecorder::AnimationRecorder(QWidget& drawn, QSize size, AnimationSink& sink, int fps, double speed,
                                     double timeStep)
    : drawn_(&drawn), size_(size), sink_(&sink), fps_(fps), speed_(speed), timeStep_(timeStep) {}

AnimationRecorder::AnimationRecorder(QWidget& display, const ExportRequest& request, double timeStep)
    : drawn_(&AnimatedPart(display, request.building)),
      request_(&request),
      window_(display.palette().color(QPalette::Window).rgb()),
      fps_(request.fps),
      speed_(request.speed),
      timeStep_(timeStep) {}

AnimationRecorder::~AnimationRecorder() = default;

QString AnimationRecorder::CannotWrite() const {
  return QCoreApplication::translate("CommandLine", "ファイル「%1」を書き込めません。").arg(path_);
}

bool AnimationRecorder::Open(QString& problem) {
  if (!request_) return true;
  size_ = request_->size.value_or(drawn_->size());
  path_ = QDir(request_->directory).filePath(request_->name) + QStringLiteral(".gif");
  owned_ = OpenAnimationWriter(AnimationFormat::Gif, path_, size_, fps_, window_);
  sink_ = owned_.get();
  if (sink_) return true;
  problem = CannotWrite();
  return false;
}

// The drawn window's (or building's) picture as the figure's copy makes it.
QImage AnimationRecorder::Picture() const { return FigureImage(*drawn_, size_); }

void AnimationRecorder::Write(int delay) {
  sink_->Add(pending_, delay);
  ++frames_;
}

void AnimationRecorder::Shown(int shown, bool last) {
  if (ended_ || !sink_) return;
  if (last) {
    // The last frame taken gives way to the run's end, held to the end of the playing time.
    const int frame = std::max(next_ - 1, 0);
    pending_ = Picture();
    Write(anim::LastFrameDelay(frame, fps_, static_cast<double>(shown) * timeStep_, speed_));
    ended_ = true;
    return;
  }
  // The frames that fall before the next step shows are this step's.
  while (anim::FrameBefore(next_, shown + 1, timeStep_, fps_, speed_)) {
    if (next_ > 0) Write(anim::FrameDelay(next_ - 1, fps_));
    pending_ = Picture();
    ++next_;
  }
}

bool AnimationRecorder::Finish(QString& problem) {
  if (sink_ && sink_->Close() && ended_) return true;
  problem = sink_ && !sink_->Problem().isEmpty() ? sink_->Problem() : CannotWrite();
  return false;
}

void AnimationRecorder::Cancel() {
  if (sink_) sink_->Cancel();
  ended_ = true;
}

}  // namespace sway::gui
