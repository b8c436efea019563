// How many frames an animation has: every frame whose playing time comes
// before the display's last step, counted by hand for each case.
#include <gtest/gtest.h>

#include "common/display/animation_frames.h"

namespace {

struct Case {
  int endStep;
  double timeStep;  // s
  int fps;
  double speed;
  int frames;  // k / fps * speed < endStep * timeStep, k from 0
};

TEST(AnimationFrames, CountIsEveryFrameBeforeTheLastStep) {
  const Case cases[] = {
      {1000, 0.01, 25, 1, 250},    // 10 s at 25 a second; frame 250 falls on the last step itself
      {1000, 0.01, 30, 1, 300},
      {1000, 0.01, 25, 2, 125},    // 5 s of playing time
      {2000, 0.005, 25, 1, 250},   // a frame every 8 steps
      {500, 0.02, 25, 1, 250},     // 0.02 is no exact double: the frame on the last step still falls on it
      {100, 0.01, 7, 0.5, 14},     // every 1/14 s of run time: frames 0 to 13 before 1 s
      {1000, 0.01, 25, 1000, 1},   // a hundredth of a second of playing time: the one frame
      {1, 0.01, 1, 1, 1},
      {0, 0.01, 25, 1, 1},         // a display of one tick is one picture
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.endStep << " steps of " << c.timeStep << " s, " << c.fps << " fps, x"
                                    << c.speed);
    EXPECT_EQ(sway::anim::FrameCount(c.endStep, c.timeStep, c.fps, c.speed), c.frames);
  }
}

}  // namespace
