/*
 * Writes video through a library loaded at run time. The first call to Module() looks for the
 * library and resolves its four entry points, and every later call shares that result.
 * OpenVideoSink then wraps the opaque writer the library returns in a VideoSink, which ends it
 * exactly once, by Close or by Cancel.
 */
#include "common/gui/video_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLibrary>
#include <QStringList>
#include <utility>

namespace sway::gui {
namespace {

// The signatures must match the extern "C" functions of video_module_entry.cpp: resolve returns
// untyped pointers, so the compiler cannot check them.
struct VideoModule {
  void* (*open)(const QString*, int, int, int) = nullptr;
  bool (*add)(void*, const QImage*, int) = nullptr;
  bool (*close)(void*) = nullptr;
  void (*cancel)(void*) = nullptr;
  QString problem;  // why it is not loaded
  bool Loaded() const { return open && add && close && cancel; }
};

// Installed beside the programs' libraries; in a build, where the build put it.
QStringList ModulePlaces() {
  QStringList places;
  const QString programs = QCoreApplication::applicationDirPath();
  if (!programs.isEmpty()) places << QDir::cleanPath(QDir(programs).filePath(QStringLiteral(SWAY_VIDEO_MODULE_FROM_PROGRAMS)));
  places << QStringLiteral(SWAY_VIDEO_MODULE_BUILT);
  return places;
}

// The first place whose library has all four functions wins. If two places both fail to load, the
// first one's error is reported; a library that loads but lacks a function replaces the error with
// its own.
VideoModule Load() {
  VideoModule module;
  // Never unloaded (a QLibrary's end leaves its library loaded): a writer's code must outlive every writer.
  static QLibrary library;
  QString error;
  for (const QString& place : ModulePlaces()) {
    library.setFileName(QDir(place).filePath(QStringLiteral(SWAY_VIDEO_MODULE_FILE)));
    if (!library.load()) {
      if (error.isEmpty()) error = library.errorString();
      continue;
    }
    module.open = reinterpret_cast<decltype(module.open)>(library.resolve("sway_video_open"));
    module.add = reinterpret_cast<decltype(module.add)>(library.resolve("sway_video_add"));
    module.close = reinterpret_cast<decltype(module.close)>(library.resolve("sway_video_close"));
    module.cancel = reinterpret_cast<decltype(module.cancel)>(library.resolve("sway_video_cancel"));
    if (module.Loaded()) return module;
    error = library.errorString();
  }
  module.problem = error;
  return module;
}

const VideoModule& Module() {
  // A failed load is kept too: it is not tried again until the program restarts.
  static const VideoModule module = Load();
  return module;
}

class VideoSink final : public AnimationSink {
 public:
  explicit VideoSink(void* writer) : writer_(writer) {}
  VideoSink(const VideoSink&) = delete;
  VideoSink& operator=(const VideoSink&) = delete;
  // A sink dropped without Close discards its unfinished file.
  ~VideoSink() override { Cancel(); }

  bool Add(const QImage& frame, int delay) override { return writer_ && Module().add(writer_, &frame, delay); }
  bool Close() override {
    if (!writer_) return false;
    // Cleared first because the module deletes the writer even when closing fails; otherwise the
    // destructor would cancel a deleted writer.
    void* writer = std::exchange(writer_, nullptr);
    return Module().close(writer);
  }
  void Cancel() override {
    if (writer_) Module().cancel(std::exchange(writer_, nullptr));
  }

 private:
  void* writer_;
};

}  // namespace

std::unique_ptr<AnimationSink> OpenVideoSink(const QString& path, QSize size, int fps) {
  const VideoModule& module = Module();
  if (!module.Loaded()) return nullptr;
  void* writer = module.open(&path, size.width(), size.height(), fps);
  if (!writer) return nullptr;
  return std::make_unique<VideoSink>(writer);
}

QString VideoModuleProblem() {
  // Asking for the problem loads the module if nothing has yet.
  const VideoModule& module = Module();
  if (module.Loaded()) return {};
  return QCoreApplication::translate("AnimationRecorder", "動画を書き出す部品を読み込めません。%1").arg(module.problem);
}

}  // namespace sway::gui
