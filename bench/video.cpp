// Video work on 1920 x 1080 frames beside the plain ways of doing it: BGR24 to YUYV and YUYV to
// RGB24 through the BT.601 converter beside libswscale (nearest-neighbour scaler, no resize);
// the colour fill of a YUV420P frame beside memset of its three planes; and placing a YUV420P
// picture from strided planes beside one memcpy per line. The two converters round differently:
// they are compared for speed only. Ends with one ratio line per comparison (ours over the
// peer's time; below 1 ours is ahead).
#include <benchmark/benchmark.h>

extern "C" {
#include <libswscale/swscale.h>
}

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "KeepingReporter.h"
#include "media/video/ColorSpace.h"
#include "media/video/VideoBuffer.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr std::uint32_t kPixels = kWidth * kHeight;
// The source planes of the picture placement: each line padded, as decoders hand them out.
constexpr int kStridePad = 64;

std::vector<unsigned char> Pattern(std::size_t n) {
  std::vector<unsigned char> v(n);
  for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<unsigned char>((i * 7 + i / 4096) & 0xFF);
  return v;
}

// ---- BGR24 to YUYV ---------------------------------------------------------------------------

void BgrToYuyvOurs(benchmark::State& state) {
  const std::vector<unsigned char> bgr = Pattern(std::size_t{kPixels} * 3);
  std::vector<unsigned char> yuyv(std::size_t{kPixels} * 2);
  for (auto _ : state) {
    media::csc601->BGR2YUYV(yuyv.data(), bgr.data(), kPixels, 3);
    benchmark::DoNotOptimize(yuyv.data());
  }
}

// One scaler from `from` to `to` at the same size, nearest neighbour; the planes are packed.
void RunSwscale(benchmark::State& state, AVPixelFormat from, int fromBytes, AVPixelFormat to, int toBytes) {
  SwsContext* sws = sws_getContext(kWidth, kHeight, from, kWidth, kHeight, to, SWS_POINT, nullptr, nullptr, nullptr);
  if (sws == nullptr) {
    state.SkipWithError("no scaler");
    return;
  }
  const std::vector<unsigned char> in = Pattern(std::size_t{kPixels} * static_cast<std::size_t>(fromBytes));
  std::vector<unsigned char> out(std::size_t{kPixels} * static_cast<std::size_t>(toBytes));
  const std::uint8_t* const src[4] = {in.data(), nullptr, nullptr, nullptr};
  const int srcStride[4] = {kWidth * fromBytes, 0, 0, 0};
  std::uint8_t* const dst[4] = {out.data(), nullptr, nullptr, nullptr};
  const int dstStride[4] = {kWidth * toBytes, 0, 0, 0};
  for (auto _ : state) {
    sws_scale(sws, src, srcStride, 0, kHeight, dst, dstStride);
    benchmark::DoNotOptimize(out.data());
  }
  sws_freeContext(sws);
}

void BgrToYuyvSwscale(benchmark::State& state) { RunSwscale(state, AV_PIX_FMT_BGR24, 3, AV_PIX_FMT_YUYV422, 2); }

// ---- YUYV to RGB24 ---------------------------------------------------------------------------

void YuyvToRgbOurs(benchmark::State& state) {
  const std::vector<unsigned char> yuyv = Pattern(std::size_t{kPixels} * 2);
  std::vector<unsigned char> rgb(std::size_t{kPixels} * 3);
  for (auto _ : state) {
    media::csc601->YUYV2RGB(rgb.data(), yuyv.data(), kPixels, 3);
    benchmark::DoNotOptimize(rgb.data());
  }
}

void YuyvToRgbSwscale(benchmark::State& state) { RunSwscale(state, AV_PIX_FMT_YUYV422, 2, AV_PIX_FMT_RGB24, 3); }

// ---- colour fill -----------------------------------------------------------------------------

media::VideoBufferPtr Yuv420Frame() {
  auto format = std::make_shared<media::VideoFormat>();
  format->Setup(media::VideoCodecType::YUV420P, {1, 25}, kWidth, kHeight, media::ColorSpace::BT_601);
  return media::VideoBuffer::Allocate(format, media::VideoBuffer::CreateType::RasterFrame);
}

void FillOurs(benchmark::State& state) {
  const media::VideoBufferPtr frame = Yuv420Frame();
  for (auto _ : state) {
    frame->MakeColor(0x00336699);
    benchmark::DoNotOptimize(frame->GetBufferMemoryPtr());
  }
}

void FillMemset(benchmark::State& state) {
  const media::VideoBufferPtr frame = Yuv420Frame();
  for (auto _ : state) {
    std::memset(frame->GetPlaneMemoryPtr(0), 0x6B, frame->GetPlaneSize(0));
    std::memset(frame->GetPlaneMemoryPtr(1), 0x9F, frame->GetPlaneSize(1));
    std::memset(frame->GetPlaneMemoryPtr(2), 0x5C, frame->GetPlaneSize(2));
    benchmark::DoNotOptimize(frame->GetBufferMemoryPtr());
  }
}

// ---- picture placement -----------------------------------------------------------------------

struct StridedPicture {
  std::vector<unsigned char> planes[3];
  const unsigned char* addresses[3];
  std::uint32_t strides[3];
  std::uint32_t lineBytes[3];
  std::uint32_t lines[3];

  StridedPicture() {
    for (int p = 0; p < 3; ++p) {
      const int sub = p == 0 ? 1 : 2;
      lineBytes[p] = static_cast<std::uint32_t>(kWidth / sub);
      lines[p] = static_cast<std::uint32_t>(kHeight / sub);
      strides[p] = lineBytes[p] + kStridePad;
      planes[p] = Pattern(std::size_t{strides[p]} * lines[p]);
      addresses[p] = planes[p].data();
    }
  }
};

void PutOurs(benchmark::State& state) {
  const media::VideoBufferPtr frame = Yuv420Frame();
  const StridedPicture picture;
  for (auto _ : state) {
    frame->PutVideoPixelsToBuffer(media::VideoCodecType::YUV420P, picture.addresses, picture.strides, kWidth, kHeight,
                                  0, 0, false);
    benchmark::DoNotOptimize(frame->GetBufferMemoryPtr());
  }
}

void PutMemcpy(benchmark::State& state) {
  const media::VideoBufferPtr frame = Yuv420Frame();
  const StridedPicture picture;
  for (auto _ : state) {
    for (std::uint32_t p = 0; p < 3; ++p) {
      unsigned char* dst = frame->GetPlaneMemoryPtr(p);
      const std::size_t dstStride = frame->GetPlaneLineSize(p);
      const unsigned char* src = picture.addresses[p];
      for (std::uint32_t line = 0; line < picture.lines[p]; ++line) {
        std::memcpy(dst, src, picture.lineBytes[p]);
        dst += dstStride;
        src += picture.strides[p];
      }
    }
    benchmark::DoNotOptimize(frame->GetBufferMemoryPtr());
  }
}

}  // namespace

int main(int argc, char** argv) {
  using bench::Compare;
  Compare("bgr24_to_yuyv", BgrToYuyvOurs, "swscale", BgrToYuyvSwscale);
  Compare("yuyv_to_rgb24", YuyvToRgbOurs, "swscale", YuyvToRgbSwscale);
  Compare("fill", FillOurs, "memset", FillMemset);
  Compare("put_pixels", PutOurs, "memcpy", PutMemcpy);
  return RunKeeping(argc, argv, [](const KeepingReporter& r) {
    PrintRatio("video.bgr24_to_yuyv_vs_swscale", r.Paired("bgr24_to_yuyv"));
    PrintRatio("video.yuyv_to_rgb24_vs_swscale", r.Paired("yuyv_to_rgb24"));
    PrintRatio("video.fill_vs_memset", r.Paired("fill"));
    PrintRatio("video.put_pixels_vs_memcpy", r.Paired("put_pixels"));
  });
}
