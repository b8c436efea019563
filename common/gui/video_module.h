// The animation's video, written through the video module (sway_video), which
// is loaded at the first video: the FFmpeg libraries it links would cost every
// start of the programs their loading and some 20 MB of memory.
#pragma once

#include <QSize>
#include <QString>
#include <memory>

#include "common/gui/animation_recorder.h"

namespace sway::gui {

// A video writer begun at path (the same shape as Mp4Writer); none when the
// file cannot be begun or the module cannot be loaded (VideoModuleProblem says why).
std::unique_ptr<AnimationSink> OpenVideoSink(const QString& path, QSize size, int fps);

// Why the module could not be loaded, in the current language; empty when it was (or was never asked for).
QString VideoModuleProblem();

}  // namespace sway::gui
