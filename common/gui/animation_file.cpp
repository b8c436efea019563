/*
 * Holds an animation in a temporary folder and copies it to its path only once the writer has
 * closed without error. Begin makes the writer, Add feeds it, and Close or Cancel releases it,
 * after which Add and Close return false.
 */
#include "common/gui/animation_file.h"

#include <QFile>
#include <QIODevice>

#include "common/gui/figure_export.h"

namespace sway::gui {
std::unique_ptr<AnimationFile> AnimationFile::Begin(AnimationFormat format, const QString& path, QSize size, int fps,
                                                    QRgb window, QString& problem) {
  std::unique_ptr<AnimationFile> file(new AnimationFile);
  file->path_ = path;
  // Without a usable folder writer_ stays null, so this failure and a refused writer leave by the
  // same message.
  if (file->folder_.isValid()) {
    file->temporary_ = file->folder_.filePath(QStringLiteral("animation"));
    file->writer_ = OpenAnimationWriter(format, file->temporary_, size, fps, window);
  }
  if (file->writer_) return file;
  problem = AnimationNotBegun(format, FigureNotMade(path));
  return nullptr;
}

bool AnimationFile::Add(const QImage& frame, int delay) { return writer_ && writer_->Add(frame, delay); }

bool AnimationFile::Close() {
  if (!writer_) return false;
  const bool written = writer_->Close();
  writer_.reset();
  if (!written) {
    problem_ = FigureNotMade(path_);
    return false;
  }
  // Copied in whole beside its place and renamed there, as every figure is.
  return WriteFileWhole(path_, problem_, [this](QIODevice& target) {
    QFile made(temporary_);
    if (!made.open(QIODevice::ReadOnly)) return false;
    constexpr qint64 kChunk = 1 << 20;
    while (!made.atEnd()) {
      // A file of 2.5 MiB takes three reads, of 1, 1 and 0.5 MiB; an empty read before the end or
      // a short write fails the copy.
      const QByteArray bytes = made.read(kChunk);
      if (bytes.isEmpty() || target.write(bytes) != bytes.size()) return false;
    }
    return true;
  });
}

void AnimationFile::Cancel() {
  if (writer_) writer_->Cancel();
  writer_.reset();
}

}  // namespace sway::gui
