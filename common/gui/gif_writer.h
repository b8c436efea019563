// An animated GIF written frame by frame over Debian's giflib: a fixed
// palette, so every frame maps its pixels the same way, and a loop forever.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "common/files/file_replacement.h"

struct GifFileType;

namespace sway::gui {

// The display's palette: the 16 colours its curves and building are drawn
// in, the window's own colour, then greys for its text and frames.
std::vector<QRgb> DisplayPalette(QRgb window);

class GifWriter {
 public:
  GifWriter() = default;
  GifWriter(const GifWriter&) = delete;
  GifWriter& operator=(const GifWriter&) = delete;
  ~GifWriter();

  // Starts the file: its screen size and palette (at most 256 colours). It
  // is written under a hidden name beside path and takes path's name only
  // whole at Close, so a file already there stays as it was until then.
  bool Open(const QString& path, QSize size, std::vector<QRgb> palette);
  // One frame of the screen's size, held delay hundredths of a second.
  bool Add(const QImage& frame, int delay);
  // Ends the file and puts it in place; false, leaving nothing and the
  // earlier file intact, when any write failed.
  bool Close();
  // Stops before the end: nothing is left, an earlier file intact.
  void Cancel();

 private:
  std::uint8_t Index(QRgb colour);
  // The smallest rectangle holding every pixel that differs from the frame before.
  QRect Changed(const QImage& image) const;

  GifFileType* file_ = nullptr;
  sway::FileInPlace place_;  // the hidden file beside the GIF's place, given its name at Close
  QSize size_;
  std::vector<QRgb> palette_;
  std::unordered_map<QRgb, std::uint8_t> nearest_;
  std::vector<std::uint8_t> line_;
  QImage previous_;
  bool failed_ = false;
};

}  // namespace sway::gui
