#include "common/gui/mp4_writer.h"

#include <QFileInfo>

#include <algorithm>
#include <cstdlib>
#include <cstddef>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace sway::gui {
namespace {

// The file's slot where a frame starts `centiseconds` into the video: the
// nearest, halves up.
long long SlotAt(long long centiseconds, int fps) { return (2 * centiseconds * fps + 100) / 200; }

// The encoder: x264 in Debian's libavcodec, else any H.264 encoder it has.
const AVCodec* H264Encoder() {
  if (const AVCodec* x264 = avcodec_find_encoder_by_name("libx264")) return x264;
  return avcodec_find_encoder(AV_CODEC_ID_H264);
}

}  // namespace

QSize VideoSize(QSize frame) { return {(frame.width() + 1) / 2 * 2, (frame.height() + 1) / 2 * 2}; }

Mp4Writer::~Mp4Writer() { Cancel(); }

bool Mp4Writer::Open(const QString& path, QSize size, int fps) {
  Cancel();
  failed_ = false;
  if (size.isEmpty() || fps < 1) return false;
  // A short hidden name beside the file, reserved here and filled by the muxer.
  if (!file_.Begin(QFile::encodeName(QFileInfo(path).absoluteFilePath()).toStdString()).ok()) return false;
  size_ = size;
  video_ = VideoSize(size);
  fps_ = fps;
  pending_ = QImage();
  pendingSlot_ = centiseconds_ = nextPts_ = 0;

  // The encoder's statistics are no one's business on the command line; a failure is said by the caller.
  av_log_set_level(AV_LOG_ERROR);
  const AVCodec* encoder = H264Encoder();
  // "file:" so that no part of the folder's name is taken for a protocol.
  const std::string url = "file:" + file_.Temporary();
  if (!encoder || avformat_alloc_output_context2(&format_, nullptr, "mp4", url.c_str()) < 0 || !format_) {
    Cancel();
    return false;
  }
  // No library version in the file: the same frames give the same bytes.
  format_->flags |= AVFMT_FLAG_BITEXACT;
  stream_ = avformat_new_stream(format_, nullptr);
  codec_ = avcodec_alloc_context3(encoder);
  picture_ = av_frame_alloc();
  source_ = av_frame_alloc();
  packet_ = av_packet_alloc();
  if (!stream_ || !codec_ || !picture_ || !source_ || !packet_) {
    Cancel();
    return false;
  }
  codec_->width = video_.width();
  codec_->height = video_.height();
  codec_->pix_fmt = AV_PIX_FMT_YUV420P;
  codec_->time_base = AVRational{1, fps};
  codec_->framerate = AVRational{fps, 1};
  codec_->sample_aspect_ratio = AVRational{1, 1};
  codec_->color_range = AVCOL_RANGE_MPEG;
  codec_->colorspace = AVCOL_SPC_BT709;
  codec_->color_primaries = AVCOL_PRI_BT709;
  codec_->color_trc = AVCOL_TRC_BT709;
  codec_->gop_size = 2 * fps;  // a key frame every 2 s, so a slide's player seeks quickly
  // One thread: x264's output is then the same bits whatever the machine's cores.
  codec_->thread_count = 1;
  codec_->flags |= AV_CODEC_FLAG_BITEXACT;
  if (format_->oformat->flags & AVFMT_GLOBALHEADER) codec_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  // Flat colours and thin lines: x264's tuning for drawn pictures, sharp enough for a slide.
  av_opt_set(codec_->priv_data, "preset", "veryfast", 0);
  av_opt_set(codec_->priv_data, "tune", "animation", 0);
  av_opt_set(codec_->priv_data, "crf", "18", 0);
  if (avcodec_open2(codec_, encoder, nullptr) < 0 || avcodec_parameters_from_context(stream_->codecpar, codec_) < 0) {
    Cancel();
    return false;
  }
  stream_->time_base = codec_->time_base;
  stream_->avg_frame_rate = codec_->framerate;
  stream_->r_frame_rate = codec_->framerate;
  AVDictionary* options = nullptr;
  // The index first, so a player starts before the whole file is read.
  av_dict_set(&options, "movflags", "+faststart", 0);
  const bool begun =
      avio_open(&format_->pb, url.c_str(), AVIO_FLAG_WRITE) >= 0 && avformat_write_header(format_, &options) >= 0;
  av_dict_free(&options);
  picture_->format = AV_PIX_FMT_YUV420P;
  picture_->width = video_.width();
  picture_->height = video_.height();
  picture_->color_range = codec_->color_range;
  picture_->colorspace = codec_->colorspace;
  picture_->color_primaries = codec_->color_primaries;
  picture_->color_trc = codec_->color_trc;
  source_->format = AV_PIX_FMT_RGB32;
  source_->width = video_.width();
  source_->height = video_.height();
  // The same rounding on every machine: no approximate vector paths.
  scale_ = sws_getContext(video_.width(), video_.height(), AV_PIX_FMT_RGB32, video_.width(), video_.height(),
                          AV_PIX_FMT_YUV420P, SWS_BILINEAR | SWS_ACCURATE_RND | SWS_BITEXACT, nullptr, nullptr,
                          nullptr);
  if (!begun || !scale_ || av_frame_get_buffer(picture_, 0) < 0 || av_frame_get_buffer(source_, 0) < 0 ||
      sws_setColorspaceDetails(scale_, sws_getCoefficients(SWS_CS_ITU709), 1, sws_getCoefficients(SWS_CS_ITU709), 0,
                               0, 1 << 16, 1 << 16) < 0) {
    Cancel();
    return false;
  }
  return true;
}

bool Mp4Writer::Encode(AVFrame* frame) {
  if (avcodec_send_frame(codec_, frame) < 0) return false;
  for (;;) {
    const int received = avcodec_receive_packet(codec_, packet_);
    if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return true;
    if (received < 0) return false;
    // Every frame given fills one slot, the last one too.
    packet_->duration = 1;
    av_packet_rescale_ts(packet_, codec_->time_base, stream_->time_base);
    packet_->stream_index = stream_->index;
    if (av_interleaved_write_frame(format_, packet_) < 0) return false;
  }
}

bool Mp4Writer::EncodePending(long long until) {
  if (pending_.isNull()) return true;
  if (av_frame_make_writable(picture_) < 0) return false;
  // Copied into libavutil's padded rows, which libswscale's wide loads may read past a row's end; the
  // frame's last column and row repeated into what rounding to even added.
  const QImage image =
      pending_.format() == QImage::Format_RGB32 ? pending_ : pending_.convertToFormat(QImage::Format_RGB32);
  const int width = image.width(), height = image.height();
  for (int y = 0; y < video_.height(); ++y) {
    const auto* from = reinterpret_cast<const QRgb*>(image.constScanLine(std::min(y, height - 1)));
    auto* to = reinterpret_cast<QRgb*>(source_->data[0] + static_cast<std::ptrdiff_t>(y) * source_->linesize[0]);
    std::memcpy(to, from, static_cast<std::size_t>(width) * sizeof(QRgb));
    for (int x = width; x < video_.width(); ++x) to[x] = from[width - 1];
  }
  if (sws_scale(scale_, source_->data, source_->linesize, 0, video_.height(), picture_->data, picture_->linesize) !=
      video_.height())
    return false;
  // A frame held over several slots is given again for each, so the rate stays constant.
  for (; nextPts_ < until; ++nextPts_) {
    picture_->pts = nextPts_;
    if (!Encode(picture_)) return false;
  }
  pending_ = QImage();
  return true;
}

bool Mp4Writer::Add(const QImage& frame, int delay) {
  if (!format_ || failed_) return false;
  if (frame.size() != size_ || delay < 0) {
    failed_ = true;
    return false;
  }
  const long long slot = SlotAt(centiseconds_, fps_);
  // A frame that begins in the slot the one before began in takes it over.
  if (!pending_.isNull() && slot > pendingSlot_ && !EncodePending(slot)) {
    failed_ = true;
    return false;
  }
  pending_ = frame;
  pendingSlot_ = slot;
  centiseconds_ += delay;
  return true;
}

bool Mp4Writer::Close() {
  if (!format_) return false;
  bool written = !failed_ && !pending_.isNull();
  written = written && EncodePending(std::max(SlotAt(centiseconds_, fps_), pendingSlot_ + 1)) && Encode(nullptr) &&
            av_write_trailer(format_) >= 0;
  written = avio_closep(&format_->pb) >= 0 && written;
  written = written && file_.Finish().ok();
  Cancel();
  return written;
}

void Mp4Writer::Cancel() {
  Release();
  file_.Discard();
  pending_ = QImage();
}

void Mp4Writer::Release() {
  if (format_ && format_->pb) avio_closep(&format_->pb);
  avformat_free_context(format_);
  format_ = nullptr;
  stream_ = nullptr;
  avcodec_free_context(&codec_);
  av_frame_free(&picture_);
  av_frame_free(&source_);
  av_packet_free(&packet_);
  sws_freeContext(scale_);
  scale_ = nullptr;
}

}  // namespace sway::gui
