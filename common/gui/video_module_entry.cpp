// The entry points of the video module: the video writer behind plain
// functions, so that the programs load the FFmpeg libraries (and the codecs
// they bring) only when a video is written, not at every start.
#include <QImage>
#include <QSize>
#include <QString>

#include "common/gui/mp4_writer.h"

using sway::gui::Mp4Writer;

extern "C" {

// A writer begun at path; null when refused.
__attribute__((visibility("default"))) void* sway_video_open(const QString* path, int width, int height, int fps) {
  auto* writer = new Mp4Writer;
  if (writer->Open(*path, QSize(width, height), fps)) return writer;
  delete writer;
  return nullptr;
}

__attribute__((visibility("default"))) bool sway_video_add(void* writer, const QImage* frame, int delay) {
  return static_cast<Mp4Writer*>(writer)->Add(*frame, delay);
}

// Ends the file and puts it in place; the writer is gone either way.
__attribute__((visibility("default"))) bool sway_video_close(void* writer) {
  auto* mp4 = static_cast<Mp4Writer*>(writer);
  const bool closed = mp4->Close();
  delete mp4;
  return closed;
}

// Discards the file, an earlier one of its name intact; the writer is gone.
__attribute__((visibility("default"))) void sway_video_cancel(void* writer) { delete static_cast<Mp4Writer*>(writer); }
}
