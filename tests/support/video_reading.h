// An MP4 read back with Debian's FFmpeg libraries: its video stream's frames
// counted and decoded, the first and last as RGB pictures.
#pragma once

#include <QImage>
#include <QSize>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace sway::testing {

// ok tells that the decoder opened and the file was read to its end, not that a frame came out, so
// check frames as well. When the file or decoder fails to open, ok stays false and frames stays 0.
struct ReadVideo {
  bool ok = false;
  std::string codec;
  QSize size;
  int frames = 0;
  double seconds = 0;  // the stream's duration: the last frame's end
  double fps = 0;      // the stream's average frame rate
  QImage first, last;
};

// The picture returned holds its own copy of the pixels, so the caller may reuse frame for the
// next one.
inline QImage ToRgb(const AVFrame* frame) {
  // Into a frame of libavutil's own, padded as libswscale's wide stores need even for a tiny picture.
  AVFrame* rgb = av_frame_alloc();
  rgb->format = AV_PIX_FMT_RGB32;
  rgb->width = frame->width;
  rgb->height = frame->height;
  QImage image(frame->width, frame->height, QImage::Format_RGB32);
  SwsContext* scale = sws_getContext(frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                     frame->width, frame->height, AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr,
                                     nullptr);
  const int space = frame->colorspace == AVCOL_SPC_BT709 ? SWS_CS_ITU709 : SWS_CS_DEFAULT;
  // The source range follows the frame's own tag and the output is full range (the 1). Brightness
  // stays at 0, and contrast and saturation at 1 << 16, which is 1.0 in 16.16 fixed point.
  sws_setColorspaceDetails(scale, sws_getCoefficients(space), frame->color_range == AVCOL_RANGE_JPEG,
                           sws_getCoefficients(space), 1, 0, 1 << 16, 1 << 16);
  if (av_frame_get_buffer(rgb, 0) >= 0) {
    sws_scale(scale, frame->data, frame->linesize, 0, frame->height, rgb->data, rgb->linesize);
    // Row by row, since a row of rgb may be padded: a picture 10 wide needs 40 bytes a row while
    // linesize may be 64.
    for (int y = 0; y < frame->height; ++y)
      std::memcpy(image.scanLine(y), rgb->data[0] + static_cast<std::ptrdiff_t>(y) * rgb->linesize[0],
                  static_cast<std::size_t>(frame->width) * 4);
  }
  sws_freeContext(scale);
  av_frame_free(&rgb);
  return image;
}

inline ReadVideo ReadMp4(const std::string& path) {
  ReadVideo video;
  AVFormatContext* format = nullptr;
  if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) return video;
  const AVCodec* decoder = nullptr;
  // The search also sets decoder to match the stream found. A negative index leaves codec null,
  // which skips the decoding below but not the clean-up.
  const int index = avformat_find_stream_info(format, nullptr) >= 0
                        ? av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0)
                        : -1;
  AVCodecContext* codec = index >= 0 ? avcodec_alloc_context3(decoder) : nullptr;
  AVFrame* frame = av_frame_alloc();
  AVPacket* packet = av_packet_alloc();
  if (codec && avcodec_parameters_to_context(codec, format->streams[index]->codecpar) >= 0 &&
      avcodec_open2(codec, decoder, nullptr) >= 0) {
    const AVStream* stream = format->streams[index];
    video.codec = decoder->name;
    video.size = QSize(codec->width, codec->height);
    video.seconds = static_cast<double>(stream->duration) * av_q2d(stream->time_base);
    video.fps = av_q2d(stream->avg_frame_rate);
    // One packet may give no frame or several, so take all that are ready. last is overwritten
    // each time because the final frame is not known until the stream ends; a video of one frame
    // has equal first and last.
    const auto drain = [&] {
      while (avcodec_receive_frame(codec, frame) >= 0) {
        if (video.frames == 0) video.first = ToRgb(frame);
        ++video.frames;
        video.last = ToRgb(frame);
      }
    };
    while (av_read_frame(format, packet) >= 0) {
      if (packet->stream_index == index && avcodec_send_packet(codec, packet) >= 0) drain();
      av_packet_unref(packet);
    }
    // A null packet tells the decoder that the stream has ended, and it hands out the frames it
    // still holds back. Without this the count could fall short and last be too early.
    avcodec_send_packet(codec, nullptr);
    drain();
    video.ok = true;
  }
  av_packet_free(&packet);
  av_frame_free(&frame);
  avcodec_free_context(&codec);
  avformat_close_input(&format);
  return video;
}

// The mean absolute difference of two pictures' channels over the first's size, 0 to 255.
inline double MeanDifference(const QImage& a, const QImage& b) {
  // Pictures that cannot be compared count as the largest difference, so a test with an upper
  // limit below 255 fails on them.
  if (a.isNull() || b.width() < a.width() || b.height() < a.height()) return 255;
  long long sum = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
    }
  // Three channels a pixel: a single pixel that differs by 30 in red alone gives 30 / 3 = 10.
  return static_cast<double>(sum) / (3.0 * a.width() * a.height());
}

}  // namespace sway::testing
