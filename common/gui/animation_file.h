// An animation's file as the display window's menu writes it: under a
// temporary name away from its folder until its last frame is in, then put
// in place whole, so a cancel or a failure leaves no file and any earlier one
// as it was.
#pragma once

#include <QRgb>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "common/gui/animation_recorder.h"

namespace sway::gui {

class AnimationFile final : public AnimationSink {
 public:
  // The format's writer begun on a temporary file for path; none, with the
  // file and the reason in problem, when it cannot be begun.
  static std::unique_ptr<AnimationFile> Begin(AnimationFormat format, const QString& path, QSize size, int fps,
                                              QRgb window, QString& problem);

  bool Add(const QImage& frame, int delay) override;
  // The frames ended and the file put in place; false with Problem() saying which file and why.
  bool Close() override;
  void Cancel() override;
  QString Problem() const override { return problem_; }

 private:
  AnimationFile() = default;

  QString path_;
  QTemporaryDir folder_;
  QString temporary_;
  std::unique_ptr<AnimationSink> writer_;
  QString problem_;
};

}  // namespace sway::gui
