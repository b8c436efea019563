// The animation as an H.264 video in an MP4 file, written frame by frame over
// Debian's FFmpeg libraries; the same shape as GifWriter, so either takes the
// frames of an animation.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <string>

#include "common/files/file_replacement.h"

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;
struct SwsContext;

namespace sway::gui {

// The video's picture size for a frame size: H.264's 4:2:0 colour halves both
// sides, so an odd side is rounded up to even, the frame's last column or row
// repeated into the one added.
QSize VideoSize(QSize frame);

// The same frames give the same bytes on every machine: x264 on one thread,
// libswscale's bit-exact rounding and no library version in the file.
class Mp4Writer {
 public:
  Mp4Writer() = default;
  Mp4Writer(const Mp4Writer&) = delete;
  Mp4Writer& operator=(const Mp4Writer&) = delete;
  // Discards a file not closed, as Cancel does.
  ~Mp4Writer();

  // Begins the file: frames of the given size, fps frames a second, a constant
  // rate. It is written under a hidden name in path's folder and takes path's
  // name only whole at Close, so a file already there stays as it was until then.
  bool Open(const QString& path, QSize size, int fps);
  // One frame, held delay hundredths of a second: it fills every 1/fps slot
  // from its start up to the next frame's start (the slots rounded from the
  // summed delays, so the roundings never add up), at least one unless the
  // next frame begins in the same slot, which then takes it over.
  bool Add(const QImage& frame, int delay);
  // Ends the file and puts it in place; false, leaving nothing and the earlier
  // file intact, when any write failed.
  bool Close();
  // Discards what was written; an earlier file of the name stays intact.
  void Cancel();

 private:
  // The frame waiting for its length: it is known once the next one comes.
  bool EncodePending(long long until);
  bool Encode(AVFrame* frame);
  void Release();

  AVFormatContext* format_ = nullptr;
  AVCodecContext* codec_ = nullptr;
  AVStream* stream_ = nullptr;
  SwsContext* scale_ = nullptr;
  AVFrame* picture_ = nullptr;  // the frame in the video's colours
  AVFrame* source_ = nullptr;   // and as it was drawn, on the video's size
  AVPacket* packet_ = nullptr;
  sway::FileInPlace file_;  // the hidden file beside path, given its name at Close
  QSize size_, video_;
  int fps_ = 0;
  QImage pending_;
  long long pendingSlot_ = 0;  // its first slot
  long long centiseconds_ = 0;  // the delays so far
  long long nextPts_ = 0;       // the next slot encoded
  bool failed_ = false;
};

}  // namespace sway::gui
