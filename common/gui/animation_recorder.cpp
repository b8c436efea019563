#include "common/gui/animation_recorder.h"

#include <QCoreApplication>
#include <QDir>
#include <QPalette>

#include "common/display/animation_frames.h"
#include "common/gui/command_line.h"
#include "common/gui/figure_export.h"
#include "common/gui/gif_writer.h"
#include "common/gui/video_module.h"

namespace sway::gui {
namespace {

QString CannotWrite(const QString& path) {
  return QCoreApplication::translate("CommandLine", "ファイル「%1」を書き込めません。").arg(path);
}

}  // namespace

QString AnimationNotBegun(AnimationFormat format, const QString& message) {
  const QString module = format == AnimationFormat::Mp4 ? VideoModuleProblem() : QString();
  return module.isEmpty() ? message : message + QLatin1Char(' ') + module;
}

std::unique_ptr<AnimationSink> OpenAnimationWriter(AnimationFormat format, const QString& path, QSize size, int fps,
                                                   QRgb window) {
  switch (format) {
    case AnimationFormat::Gif: {
      auto gif = std::make_unique<WriterSink<GifWriter>>();
      if (!gif->writer.Open(path, size, DisplayPalette(window))) return nullptr;
      return gif;
    }
    case AnimationFormat::Mp4: {
      return OpenVideoSink(path, size, fps);
    }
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
    : drawn_(&drawn), size_(size), targets_{{&sink, QString()}}, fps_(fps), speed_(speed), timeStep_(timeStep) {}

AnimationRecorder::AnimationRecorder(QWidget& display, const ExportRequest& request, double timeStep)
    : drawn_(&AnimatedPart(display, request.building)),
      request_(&request),
      window_(display.palette().color(QPalette::Window).rgb()),
      fps_(request.fps),
      speed_(request.speed),
      timeStep_(timeStep) {}

AnimationRecorder::~AnimationRecorder() = default;

bool AnimationRecorder::Begin(AnimationFormat format, const QString& path, QString& problem) {
  owned_.push_back(OpenAnimationWriter(format, path, size_, fps_, window_));
  if (owned_.back()) return true;
  owned_.pop_back();
  problem = AnimationNotBegun(format, CannotWrite(path));
  return false;
}

bool AnimationRecorder::Open(QString& problem) {
  if (!request_) return true;
  size_ = request_->size.value_or(drawn_->size());
  const QString base = QDir(request_->directory).filePath(request_->name);
  const QString gif = base + QStringLiteral(".gif"), mp4 = base + QStringLiteral(".mp4");
  // The video first: refused, it leaves nothing, while a GIF begun is already there.
  AnimationSink* video = nullptr;
  if (request_->mp4) {
    if (!Begin(AnimationFormat::Mp4, mp4, problem)) return false;
    video = owned_.back().get();
  }
  if (request_->gif) {
    if (!Begin(AnimationFormat::Gif, gif, problem)) return false;
    targets_.push_back({owned_.back().get(), gif});
  }
  if (video) targets_.push_back({video, mp4});
  return true;
}

// The drawn window's (or building's) picture as the figure's copy makes it.
QImage AnimationRecorder::Picture() const { return FigureImage(*drawn_, size_); }

// One picture to every file; a write that fails is said when the files end.
void AnimationRecorder::Write(int delay) {
  for (const Target& target : targets_) target.sink->Add(pending_, delay);
  ++frames_;
}

void AnimationRecorder::Shown(int shown, bool last) {
  if (ended_ || targets_.empty()) return;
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
  for (const Target& target : targets_) {
    // A file whose frames did not all come is no animation: it goes.
    if (ended_ && target.sink->Close()) continue;
    target.sink->Cancel();
    problem = target.sink->Problem().isEmpty() ? CannotWrite(target.path) : target.sink->Problem();
    return false;
  }
  return !targets_.empty();
}

void AnimationRecorder::Cancel() {
  for (const Target& target : targets_) target.sink->Cancel();
  ended_ = true;
}

}  // namespace sway::gui
