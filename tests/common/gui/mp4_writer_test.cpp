// The animation's video read back with the same libraries: its frames, size,
// playing time and pictures, and a file put in place only whole.
#include "common/gui/mp4_writer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QColor>
#include <QImage>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "common/display/animation_frames.h"
#include "support/scratch_folder.h"
#include "support/video_reading.h"

namespace {

using sway::gui::Mp4Writer;
using sway::testing::Bytes;
using sway::testing::Names;
using sway::testing::ScratchFolder;

// Two colours side by side, swapped when `swapped`: a picture whose every
// pixel says whether the frame came through.
QImage TwoColours(QSize size, bool swapped) {
  QImage image(size, QImage::Format_RGB32);
  const QRgb left = qRgb(200, 30, 40), right = qRgb(20, 60, 210);
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x) image.setPixel(x, y, (x < size.width() / 2) != swapped ? left : right);
  return image;
}

// Writes frames of the given delays, the last one swapped; true when Close succeeded.
bool WriteVideo(const std::string& path, QSize size, int fps, const std::vector<int>& delays) {
  Mp4Writer writer;
  if (!writer.Open(QString::fromStdString(path), size, fps)) return false;
  for (std::size_t i = 0; i < delays.size(); ++i)
    if (!writer.Add(TwoColours(size, i + 1 == delays.size()), delays[i])) return false;
  return writer.Close();
}

// Frames of each 1/fps as the command line gives them, the last held to the end.
std::vector<int> AnimationDelays(int frames, int fps, double seconds) {
  std::vector<int> delays;
  for (int k = 0; k + 1 < frames; ++k) delays.push_back(sway::anim::FrameDelay(k, fps));
  delays.push_back(sway::anim::LastFrameDelay(frames - 1, fps, seconds, 1));
  return delays;
}

TEST(Mp4Writer, HoldsEachFrameItsTimeAtAConstantRate) {
  struct Case {
    QSize size;
    int fps;
    std::vector<int> delays;
    int frames;      // one for each 1/fps slot, by hand
    double seconds;  // frames / fps
    QSize video;
  };
  const std::vector<Case> cases{
      // 10 frames of 1/25 s.
      {QSize(64, 48), 25, AnimationDelays(10, 25, 0.4), 10, 0.4, QSize(64, 48)},
      // An odd size rounded up; the second frame held 3 slots, the last 1.
      {QSize(63, 47), 10, {10, 30, 10}, 5, 0.5, QSize(64, 48)},
      // 1.33 s at 7 fps: 10 frames' time, the last one's start at 9/7 s the end's slot too.
      {QSize(80, 60), 7, AnimationDelays(10, 7, 1.33), 10, 10.0 / 7, QSize(80, 60)},
      // A frame that starts in the slot the one before started in takes it over: 0, 0.04 s -> slot 0.
      {QSize(32, 32), 10, {4, 10, 10}, 2, 0.2, QSize(32, 32)},
      // The smallest picture: one pixel, repeated into 2 x 2.
      {QSize(1, 1), 25, {4, 4}, 2, 0.08, QSize(2, 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.size.width()) + "x" + std::to_string(c.size.height()) + " at " +
                 std::to_string(c.fps));
    ScratchFolder folder;
    const std::string path = folder.path() + "/animation.mp4";
    ASSERT_TRUE(WriteVideo(path, c.size, c.fps, c.delays));
    EXPECT_EQ(Names(folder.path()), std::set<std::string>{"animation.mp4"});
    const sway::testing::ReadVideo video = sway::testing::ReadMp4(path);
    ASSERT_TRUE(video.ok);
    EXPECT_EQ(video.size, c.video);
    EXPECT_EQ(video.frames, c.frames);
    EXPECT_NEAR(video.fps, c.fps, 1e-9);
    EXPECT_NEAR(video.seconds, c.seconds, 0.5 / c.fps);
    // 4:2:0 colour blurs only the seam between the two halves.
    EXPECT_LT(sway::testing::MeanDifference(TwoColours(c.size, false), video.first), 4.0);
    EXPECT_LT(sway::testing::MeanDifference(TwoColours(c.size, true), video.last), 4.0);
    EXPECT_GT(sway::testing::MeanDifference(TwoColours(c.size, false), video.last), 50.0);
  }
}

// The index before the pictures, so a player starts at once; the same frames give the same bytes.
TEST(Mp4Writer, PutsTheIndexFirstAndWritesTheSameBytesAgain) {
  ScratchFolder folder;
  const std::string first = folder.path() + "/first.mp4", second = folder.path() + "/second.mp4";
  const std::vector<int> delays = AnimationDelays(30, 25, 1.2);
  ASSERT_TRUE(WriteVideo(first, QSize(96, 64), 25, delays));
  ASSERT_TRUE(WriteVideo(second, QSize(96, 64), 25, delays));
  const std::string bytes = Bytes(first);
  const std::size_t moov = bytes.find("moov"), mdat = bytes.find("mdat");
  ASSERT_NE(moov, std::string::npos);
  ASSERT_NE(mdat, std::string::npos);
  EXPECT_LT(moov, mdat);
  EXPECT_EQ(bytes, Bytes(second));
}

// A file that cannot be begun is refused at Open and nothing is left; one that stands there stays as it was.
TEST(Mp4Writer, RefusesWhatItCannotWriteAndLeavesNothing) {
  ScratchFolder folder;
  const std::string readOnly = folder.Write("kept.mp4", "earlier");
  ::chmod(readOnly.c_str(), 0444);
  std::filesystem::create_directory(folder.path() + "/taken.mp4");
  std::vector<std::string> paths{folder.path() + "/missing/animation.mp4", readOnly, folder.path() + "/taken.mp4"};
  // The superuser writes into a read-only folder all the same.
  const std::string locked = folder.path() + "/locked";
  std::filesystem::create_directory(locked);
  ::chmod(locked.c_str(), 0555);
  if (::geteuid() != 0) paths.push_back(locked + "/animation.mp4");
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    Mp4Writer writer;
    EXPECT_FALSE(writer.Open(QString::fromStdString(path), QSize(32, 32), 25));
    EXPECT_FALSE(writer.Add(TwoColours(QSize(32, 32), false), 4));
    EXPECT_FALSE(writer.Close());
  }
  EXPECT_EQ(Names(folder.path()), (std::set<std::string>{"kept.mp4", "taken.mp4", "locked"}));
  EXPECT_EQ(Bytes(readOnly), "earlier");
  EXPECT_TRUE(std::filesystem::is_empty(folder.path() + "/taken.mp4"));
  EXPECT_TRUE(std::filesystem::is_empty(locked));
  ::chmod(locked.c_str(), 0755);
}

// Cancelled, or dropped unclosed, the export leaves the earlier file as it was
// and no other; closed, the new one takes its place with its permissions.
TEST(Mp4Writer, CancelKeepsTheEarlierFile) {
  ScratchFolder folder;
  const std::string path = folder.Write("animation.mp4", "earlier");
  ::chmod(path.c_str(), 0640);
  for (const bool cancel : {true, false}) {
    Mp4Writer writer;
    ASSERT_TRUE(writer.Open(QString::fromStdString(path), QSize(32, 32), 25));
    ASSERT_TRUE(writer.Add(TwoColours(QSize(32, 32), false), 4));
    ASSERT_TRUE(writer.Add(TwoColours(QSize(32, 32), true), 4));
    if (cancel) writer.Cancel();
  }
  EXPECT_EQ(Names(folder.path()), std::set<std::string>{"animation.mp4"});
  EXPECT_EQ(Bytes(path), "earlier");

  ASSERT_TRUE(WriteVideo(path, QSize(32, 32), 25, {4, 4}));
  EXPECT_EQ(Names(folder.path()), std::set<std::string>{"animation.mp4"});
  EXPECT_EQ(sway::testing::ReadMp4(path).frames, 2);
  struct stat written {};
  ASSERT_EQ(::stat(path.c_str(), &written), 0);
  EXPECT_EQ(written.st_mode & 07777, 0640u);
}

}  // namespace
