// The animation's frames in time: frame k is the display at playing time
// k / fps, which is run time k * speed / fps, and GIF holds each frame a whole
// number of hundredths of a second.
#pragma once

#include <algorithm>

namespace sway::anim {

// A frame falls on a step boundary within this many steps: k * speed / fps and
// i * Ts are the same instant though the doubles may differ in the last bits.
inline constexpr double kStepTolerance = 1e-9;

// The run-time position of frame k, in steps of Ts.
inline double FrameInSteps(int frame, double timeStep, int fps, double speed) {
  return static_cast<double>(frame) * speed / (static_cast<double>(fps) * timeStep);
}

// True when frame k comes before step `step` is shown, so the display as it
// stands before that step is frame k's picture.
inline bool FrameBefore(int frame, int step, double timeStep, int fps, double speed) {
  return FrameInSteps(frame, timeStep, fps, speed) < static_cast<double>(step) - kStepTolerance;
}

// How many frames an animation has whose display ends with step endStep
// shown: every frame that comes before that step, at least one (a display of
// one tick is one picture).
inline int FrameCount(int endStep, double timeStep, int fps, double speed) {
  // The nearest whole count first, then the exact rule decides the frame at the boundary.
  const double estimate = static_cast<double>(endStep) * static_cast<double>(fps) * timeStep / speed;
  int frames = std::max(0, static_cast<int>(std::min(estimate, 2e9)) - 1);
  while (FrameBefore(frames, endStep, timeStep, fps, speed)) ++frames;
  while (frames > 0 && !FrameBefore(frames - 1, endStep, timeStep, fps, speed)) --frames;
  return std::max(frames, 1);
}

// Playing time k / fps in hundredths of a second, rounded half up.
inline long long Centiseconds(long long frame, int fps) { return (200 * frame + fps) / (2 * static_cast<long long>(fps)); }

// Frame k's delay: from its start to the next frame's, each rounded, so the
// roundings never add up.
inline int FrameDelay(int frame, int fps) {
  return static_cast<int>(Centiseconds(frame + 1, fps) - Centiseconds(frame, fps));
}

// The last frame's delay: from its start to the run's end (duration, s) played
// at speed, at least one hundredth so that a viewer does not skip it.
inline int LastFrameDelay(int frame, int fps, double duration, double speed) {
  const long long end = static_cast<long long>(100.0 * duration / speed + 0.5);
  return static_cast<int>(std::max(1LL, end - Centiseconds(frame, fps)));
}

}  // namespace sway::anim
