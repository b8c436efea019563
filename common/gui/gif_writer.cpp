/*
 * Turns a series of images into one looping GIF through giflib. Open starts a temporary file
 * beside the destination and writes the header, palette and loop block, Add appends a frame, and
 * Close ends the stream and gives the file its place. The image kept from the last Add decides
 * which rectangle the next one writes, and colours already matched to the palette stay cached
 * until the next Open. A write that fails sets failed_, after which Add refuses frames and Close
 * discards the file.
 */
#include "common/gui/gif_writer.h"

#include <QFile>
#include <fcntl.h>
#include <gif_lib.h>
#include <unistd.h>

#include <array>
#include <limits>

#include "common/display/plot_geometry.h"

namespace sway::gui {

std::vector<QRgb> DisplayPalette(QRgb window) {
  constexpr int kColours = 256, kClassic = 16;
  std::vector<QRgb> palette;
  palette.reserve(kColours);
  for (int i = 0; i < kClassic; ++i) {
    const plot::Rgb rgb = plot::PaletteColor(i);
    palette.push_back(qRgb(rgb.red, rgb.green, rgb.blue));
  }
  // Takes index 16, after the classic colours 0 to 15; the greys follow from 17.
  palette.push_back(window | 0xff000000u);
  constexpr int kGreys = kColours - kClassic - 1;
  for (int i = 0; i < kGreys; ++i) {
    // 239 greys spread evenly over 0 to 255: i = 0 gives 0, i = 119 gives 127 after integer
    // division, i = 238 gives 255.
    const int level = i * 255 / (kGreys - 1);
    palette.push_back(qRgb(level, level, level));
  }
  return palette;
}

GifWriter::~GifWriter() { Cancel(); }

// The palette must hold at most 256 colours, as Index searches all of it and returns eight bits.
// When a header write fails, false is returned with file_ still open, and Close, Cancel or the
// destructor clears it up.
bool GifWriter::Open(const QString& path, QSize size, std::vector<QRgb> palette) {
  Cancel();
  size_ = size;
  palette_ = std::move(palette);
  nearest_.clear();
  previous_ = QImage();
  int error = 0;
  // Beside its place under a hidden name, which takes the permissions of the file it replaces at Close.
  if (!place_.Begin(QFile::encodeName(path).toStdString()).ok()) return false;
  // Without O_CREAT this needs the file to exist already once Begin has succeeded.
  const int handle = ::open(place_.Temporary().c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (handle < 0) {
    place_.Discard();
    return false;
  }
  // On success giflib owns the descriptor and EGifCloseFile closes it; only the failure below
  // closes it by hand.
  file_ = EGifOpenFileHandle(handle, &error);
  if (!file_) {
    ::close(handle);
    place_.Discard();
    return false;
  }
  // Extension blocks belong to GIF89a, and the version must be set before EGifPutScreenDesc writes
  // the header.
  EGifSetGifVersion(file_, true);
  std::array<GifColorType, 256> colours{};
  for (std::size_t i = 0; i < palette_.size() && i < colours.size(); ++i)
    colours[i] = {static_cast<GifByteType>(qRed(palette_[i])), static_cast<GifByteType>(qGreen(palette_[i])),
                  static_cast<GifByteType>(qBlue(palette_[i]))};
  ColorMapObject* map = GifMakeMapObject(256, colours.data());
  failed_ = !map || EGifPutScreenDesc(file_, size.width(), size.height(), 8, 0, map) == GIF_ERROR;
  GifFreeMapObject(map);
  // The application block that makes viewers play the frames again and again.
  static const GifByteType kLoop[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
  // Sub-block number 1, then the repeat count as two bytes, low byte first; 0 means without end.
  static const GifByteType kForever[] = {1, 0, 0};
  failed_ = failed_ || EGifPutExtensionLeader(file_, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
            EGifPutExtensionBlock(file_, sizeof kLoop, kLoop) == GIF_ERROR ||
            EGifPutExtensionBlock(file_, sizeof kForever, kForever) == GIF_ERROR ||
            EGifPutExtensionTrailer(file_) == GIF_ERROR;
  line_.resize(static_cast<std::size_t>(size.width()));
  return !failed_;
}

// Finds the nearest palette entry by squared RGB distance; the strict comparison gives a tie to
// the lower index. The search runs once per colour, then nearest_ answers.
std::uint8_t GifWriter::Index(QRgb colour) {
  const auto known = nearest_.find(colour);
  if (known != nearest_.end()) return known->second;
  int best = 0;
  int bestDistance = std::numeric_limits<int>::max();
  for (std::size_t i = 0; i < palette_.size(); ++i) {
    const int red = qRed(colour) - qRed(palette_[i]), green = qGreen(colour) - qGreen(palette_[i]),
              blue = qBlue(colour) - qBlue(palette_[i]);
    const int distance = red * red + green * green + blue * blue;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = static_cast<int>(i);
    }
  }
  const auto index = static_cast<std::uint8_t>(best);
  nearest_.emplace(colour, index);
  return index;
}

// Both images must be 32 bits a pixel and cover size_, as rows are read unchecked. If only (3, 5)
// and (7, 2) differ, the result runs from (3, 2) to (7, 5), both corners included: 5 by 4 pixels.
QRect GifWriter::Changed(const QImage& image) const {
  if (previous_.isNull()) return QRect(QPoint(0, 0), size_);
  int left = size_.width(), right = -1, top = size_.height(), bottom = -1;
  for (int y = 0; y < size_.height(); ++y) {
    const auto* now = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    const auto* before = reinterpret_cast<const QRgb*>(previous_.constScanLine(y));
    int x = 0;
    while (x < size_.width() && now[x] == before[x]) ++x;
    if (x == size_.width()) continue;
    // The pixel at x differs, so the scan from the right stops there at the latest and needs no
    // bound.
    int end = size_.width() - 1;
    while (now[end] == before[end]) --end;
    left = std::min(left, x);
    right = std::max(right, end);
    top = std::min(top, y);
    bottom = y;
  }
  // Nothing changed: one pixel again, as a frame must hold one.
  if (right < 0) return QRect(0, 0, 1, 1);
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

bool GifWriter::Add(const QImage& frame, int delay) {
  if (!file_ || failed_) return false;
  const QImage image = frame.format() == QImage::Format_RGB32 ? frame : frame.convertToFormat(QImage::Format_RGB32);
  // Each frame is drawn over the one before, so only what changed is written.
  const QRect changed = Changed(image);
  // DISPOSE_DO_NOT leaves the earlier picture standing, which the pixels outside the changed
  // rectangle depend on.
  GraphicsControlBlock control{DISPOSE_DO_NOT, false, delay, NO_TRANSPARENT_COLOR};
  GifByteType extension[4];
  const size_t length = EGifGCBToExtension(&control, extension);
  // The control block applies to the image that follows, so it goes first; the null map selects
  // the global palette.
  if (EGifPutExtension(file_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) == GIF_ERROR ||
      EGifPutImageDesc(file_, changed.x(), changed.y(), changed.width(), changed.height(), false, nullptr) ==
          GIF_ERROR) {
    failed_ = true;
    return false;
  }
  for (int y = changed.top(); y <= changed.bottom(); ++y) {
    const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y)) + changed.x();
    // Runs of one colour are the rule in a display, so the last lookup is kept.
    QRgb last = pixels[0] | 0xff000000u;
    std::uint8_t index = Index(last);
    for (int x = 0; x < changed.width(); ++x) {
      const QRgb colour = pixels[x] | 0xff000000u;
      if (colour != last) {
        last = colour;
        index = Index(colour);
      }
      line_[static_cast<std::size_t>(x)] = index;
    }
    if (EGifPutLine(file_, line_.data(), changed.width()) == GIF_ERROR) {
      failed_ = true;
      return false;
    }
  }
  previous_ = image;
  return true;
}

bool GifWriter::Close() {
  if (!file_) return false;
  int error = 0;
  const bool closed = EGifCloseFile(file_, &error) != GIF_ERROR;
  file_ = nullptr;
  // The stream is closed before Finish, so its last bytes are written by the time the file gets
  // its final name.
  if (closed && !failed_ && place_.Finish().ok()) return true;
  place_.Discard();
  return false;
}

// Does nothing once Close has run, so destroying the writer leaves a finished GIF alone.
void GifWriter::Cancel() {
  if (!file_) return;
  int error = 0;
  EGifCloseFile(file_, &error);
  file_ = nullptr;
  place_.Discard();
}

}  // namespace sway::gui
