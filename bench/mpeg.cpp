// The MPEG layer, the MP3 audio logger and the WAVE writer beside the bare work they wrap:
// layer III and II encoding of 10 s of 44.1 kHz stereo beside bare LAME and TwoLAME with the
// same settings; decoding of that MP3 to float beside a bare libmpg123 feed-and-decode loop; the
// MP3 logger (60 s of 48 kHz mono at 64 kbit/s in 10 ms buffers, until its file is closed)
// beside bare LAME plus write(2); the WAVE writer beside write(2) in the same 10 ms blocks. One
// ratio line per comparison (ours over the peer's time; below 1 ours is ahead).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <lame/lame.h>
#include <mpg123.h>
#include <twolame.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "BenchMain.h"
#include "KeepingReporter.h"
#include "core/BackgroundWorker.h"
#include "media/codecs/Mpeg.h"
#include "media/files/AudioLogger.h"
#include "media/files/WaveFileWriter.h"

namespace {

// Set once by the setup callback in main. The logger and WAVE cases build their paths from it, so
// it has to be filled before any of them runs.
std::string g_folder;

// Interleaved test signal: channel c carries its own tone at 440 + 220 * c Hz, and all channels
// share one at 1330 Hz. The amplitudes add up to at most 11000, well inside the range of a short,
// so the cast never overflows.
std::vector<short> Pcm16(unsigned rate, unsigned channels, unsigned seconds) {
  std::vector<short> v(std::size_t{rate} * channels * seconds);
  for (std::size_t i = 0; i < v.size() / channels; ++i) {
    const double t = double(i) / rate;
    for (unsigned c = 0; c < channels; ++c)
      v[i * channels + c] = static_cast<short>(8000 * std::sin(2 * std::numbers::pi * (440 + 220 * c) * t) +
                                               3000 * std::sin(2 * std::numbers::pi * 1330 * t));
  }
  return v;
}

// Built on the first call and kept for the whole run. Callers fetch it ahead of their timing loop,
// so that generating the signal is not measured.
const std::vector<short>& Stereo44() {
  static const std::vector<short> v = Pcm16(44100, 2, 10);
  return v;
}

// L3Bare and L2Bare spell out the same rate, channel count, joint stereo mode and 128 kbit/s by
// hand. A change here has to be repeated there, or the ratios compare different work.
MPEG::EncoderSettings Settings(unsigned layer) {
  MPEG::EncoderSettings s;
  // Comes first so that the assignments below have the last word over the layer's defaults.
  s.SetDefaults(layer);
  s.inSampleRate = 44100;
  s.mode = 1;
  s.numChannels = 2;
  s.bitrate = 128;
  return s;
}

// Samples per channel in one MPEG-1 layer II or III frame. Every encoding loop feeds whole chunks
// only: of the 441000 sample frames, 382 chunks (440064) are encoded and the last 936 are left
// out, alike on both sides.
constexpr unsigned kChunk = 1152;

// The encoder is created, flushed and destroyed inside the timed loop, because the bare cases also
// pay for their set-up and close in each iteration.
void EncodeOurs(benchmark::State& state, unsigned layer) {
  const auto& pcm = Stereo44();
  const unsigned frames = static_cast<unsigned>(pcm.size() / 2);
  // Each call writes from the start of this buffer again; only the byte counts are kept.
  std::vector<unsigned char> out(1 << 16);
  for (auto _ : state) {
    std::unique_ptr<MPEG::Encoder> e(MPEG::Encoder::Create(Settings(layer)));
    std::size_t total = 0;
    for (unsigned at = 0; at + kChunk <= frames; at += kChunk) {
      unsigned w = 0;
      e->Encode(pcm.data() + std::size_t{at} * 2, kChunk, out.data(), static_cast<unsigned>(out.size()), w);
      total += w;
    }
    unsigned w = 0;
    // Fetches what the encoder still holds back. Its count goes into the sum handed to
    // DoNotOptimize, which keeps the work observable.
    e->Flush(out.data(), static_cast<unsigned>(out.size()), w);
    benchmark::DoNotOptimize(total + w);
  }
}

// LAME set up as the layer III encoder does.
lame_t BareLame(int rate, int channels, MPEG_mode mode, int kbps, int quality, bool crc) {
  // The caller owns the returned handle and must pass it to lame_close.
  lame_t l = lame_init();
  lame_set_in_samplerate(l, rate);
  lame_set_out_samplerate(l, rate);
  lame_set_num_channels(l, channels);
  lame_set_mode(l, mode);
  lame_set_brate(l, kbps);
  lame_set_quality(l, quality);
  lame_set_VBR(l, vbr_off);
  lame_set_error_protection(l, crc);
  // With the tag on, LAME would put an extra info frame at the head of the stream, meant to be
  // filled in after encoding.
  lame_set_bWriteVbrTag(l, 0);
  lame_set_write_id3tag_automatic(l, 0);
  // Has to follow all the setters and precede the first encode call, since it is what puts the
  // settings into effect.
  lame_init_params(l);
  return l;
}

void L3Bare(benchmark::State& state) {
  const auto& pcm = Stereo44();
  const unsigned frames = static_cast<unsigned>(pcm.size() / 2);
  std::vector<unsigned char> out(1 << 16);
  for (auto _ : state) {
    lame_t l = BareLame(44100, 2, JOINT_STEREO, 128, 3, true);
    std::size_t total = 0;
    // The position counts sample frames, so the offset into the interleaved data is twice that.
    // The const_cast is there because LAME's interleaved call takes a non-const pointer.
    for (unsigned at = 0; at + kChunk <= frames; at += kChunk)
      total += static_cast<std::size_t>(lame_encode_buffer_interleaved(
          l, const_cast<short*>(pcm.data()) + std::size_t{at} * 2, kChunk, out.data(), static_cast<int>(out.size())));
    total += static_cast<std::size_t>(lame_encode_flush(l, out.data(), static_cast<int>(out.size())));
    lame_close(l);
    benchmark::DoNotOptimize(total);
  }
}

void L2Bare(benchmark::State& state) {
  const auto& pcm = Stereo44();
  const unsigned frames = static_cast<unsigned>(pcm.size() / 2);
  std::vector<unsigned char> out(1 << 16);
  for (auto _ : state) {
    twolame_options* t = twolame_init();
    twolame_set_in_samplerate(t, 44100);
    twolame_set_out_samplerate(t, 44100);
    twolame_set_num_channels(t, 2);
    twolame_set_mode(t, TWOLAME_JOINT_STEREO);
    twolame_set_bitrate(t, 128);
    twolame_set_psymodel(t, 3);
    twolame_set_quick_mode(t, 0);
    twolame_set_padding(t, TWOLAME_PAD_NO);
    twolame_set_VBR(t, 0);
    twolame_set_error_protection(t, 1);
    twolame_set_scale(t, 1.0f);
    // As with LAME, this applies the settings above and must come after them and before encoding.
    twolame_init_params(t);
    std::size_t total = 0;
    for (unsigned at = 0; at + kChunk <= frames; at += kChunk)
      total += static_cast<std::size_t>(twolame_encode_buffer_interleaved(t, pcm.data() + std::size_t{at} * 2, kChunk,
                                                                          out.data(), static_cast<int>(out.size())));
    total += static_cast<std::size_t>(twolame_encode_flush(t, out.data(), static_cast<int>(out.size())));
    twolame_close(&t);
    benchmark::DoNotOptimize(total);
  }
}

// The input of both decoders, made once by the layer III encoder under test, so that they read
// identical bytes. Both cases call it ahead of their timing loop.
const std::vector<unsigned char>& Mp3() {
  static const std::vector<unsigned char> mp3 = [] {
    std::unique_ptr<MPEG::Encoder> e(MPEG::Encoder::Create(Settings(3)));
    const auto& pcm = Stereo44();
    // The extra 16384 bytes leave room for the flush, which is written right behind the w bytes of
    // the encode call.
    std::vector<unsigned char> out(e->GetOutputBufferSize(static_cast<unsigned>(pcm.size() / 2)) + 16384);
    unsigned w = 0, w2 = 0;
    e->Encode(pcm.data(), static_cast<unsigned>(pcm.size() / 2), out.data(), static_cast<unsigned>(out.size()), w);
    e->Flush(out.data() + w, static_cast<unsigned>(out.size() - w), w2);
    out.resize(w + w2);
    return out;
  }();
  return mp3;
}

// At 128 kbit/s and 44.1 kHz a layer III frame takes about 418 bytes, so one feed holds nearly ten
// frames. That is more than one call's output, hence the inner loops that drain the decoder before
// the next feed.
constexpr unsigned kFeed = 4096;

void DecodeOurs(benchmark::State& state) {
  const auto& mp3 = Mp3();
  // Room for four stereo frames of 1152 samples per channel, 9216 floats.
  std::vector<float> out(1152 * 2 * 4);
  for (auto _ : state) {
    std::unique_ptr<MPEG::Decoder> d(MPEG::Decoder::Create());
    std::size_t total = 0;
    for (std::size_t at = 0; at < mp3.size(); at += kFeed) {
      const unsigned n = static_cast<unsigned>(std::min<std::size_t>(kFeed, mp3.size() - at));
      unsigned w = 0;
      unsigned r = d->Decode(mp3.data() + at, n, out.data(), static_cast<unsigned>(out.size()), w);
      total += w;
      // Calls without input fetch what is still decodable from the bytes already fed. The loop
      // ends when a call yields nothing or returns something other than kDone.
      while (r == MPEG::kDone && w != 0) {
        r = d->Decode(nullptr, 0, out.data(), static_cast<unsigned>(out.size()), w);
        total += w;
      }
    }
    benchmark::DoNotOptimize(total);
  }
}

void DecodeBare(benchmark::State& state) {
  const auto& mp3 = Mp3();
  std::vector<float> out(1152 * 2 * 4);
  for (auto _ : state) {
    mpg123_handle* h = mpg123_new(nullptr, nullptr);
    mpg123_param2(h, MPG123_FLAGS, MPG123_QUIET, 0);
    // Clears the accepted output formats, so that the next call leaves 32-bit float as the only
    // encoding, at any rate (0) and in mono or stereo.
    mpg123_format_none(h);
    mpg123_format2(h, 0, MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    mpg123_open_feed(h);
    std::size_t total = 0;
    for (std::size_t at = 0; at < mp3.size(); at += kFeed) {
      const std::size_t n = std::min<std::size_t>(kFeed, mp3.size() - at);
      std::size_t done = 0;
      int r = mpg123_decode(h, mp3.data() + at, n, out.data(), out.size() * sizeof(float), &done);
      total += done;
      // MPG123_NEW_FORMAT also keeps the loop going: libmpg123 reports it before the first
      // samples, with no data yet.
      while (r != MPG123_NEED_MORE && r != MPG123_ERR && r != MPG123_DONE) {
        r = mpg123_decode(h, nullptr, 0, out.data(), out.size() * sizeof(float), &done);
        total += done;
        // Without this, a call that succeeds but delivers nothing could repeat forever.
        if (done == 0 && r == MPG123_OK) break;
      }
    }
    mpg123_delete(h);
    benchmark::DoNotOptimize(total);
  }
}

// 60 s of 48 kHz mono float, handed in as 10 ms buffers.
constexpr unsigned kLogRate = 48000, kLogSeconds = 60, kLogChunk = 480;

const std::vector<float>& LogAudio() {
  static const std::vector<float> v = [] {
    std::vector<float> f(std::size_t{kLogRate} * kLogSeconds);
    for (std::size_t i = 0; i < f.size(); ++i)
      f[i] = static_cast<float>(0.3 * std::sin(2 * std::numbers::pi * 440 * double(i) / kLogRate));
    return f;
  }();
  return v;
}

// The worker and all 6000 buffers are prepared before timing starts, and the same buffers are
// logged again in every iteration. Each iteration covers a logger's whole life, from construction
// through Stop to destruction.
void LoggerOurs(benchmark::State& state) {
  const auto& audio = LogAudio();
  auto worker = std::make_shared<os::BackgroundWorker>(L"bench-logger");
  worker->StartThreads(1);
  const media::AudioFormat pcm(media::AudioCodecType::PCM32Float, kLogRate, 1);
  std::vector<media::AudioBufferPtr> buffers;
  for (std::size_t at = 0; at < audio.size(); at += kLogChunk) {
    auto b = media::AudioBuffer::Allocate(pcm, media::SampleCounter(kLogChunk));
    std::memcpy(b->GetMemoryPtr(), audio.data() + at, kLogChunk * sizeof(float));
    buffers.push_back(b);
  }
  media::AudioLoggerInfo info;
  // No bit rate is given here, whereas LoggerBare passes 64 kbit/s explicitly; the two have to
  // agree for the ratio to mean anything.
  info.format = media::AudioFormat(media::AudioCodecType::MP3, kLogRate, 1);
  info.parentFolder = text::UTF8_UTF16(g_folder + "/logger");
  info.filePeriodMinutes = 1;
  for (auto _ : state) {
    media::AudioLogger logger(worker);
    logger.Init(info);
    logger.Start();
    for (const auto& b : buffers) logger.Log(b);
    logger.Stop(true);
  }
  // Runs after the last iteration, when every logger on this worker is already destroyed.
  worker->StopThreads();
}

void LoggerBare(benchmark::State& state) {
  const auto& audio = LogAudio();
  std::vector<unsigned char> out(16384);
  const std::string path = g_folder + "/bare.mp3";
  // 100 ms, or 4800 samples: ten of the logger's buffers per encode call. The 2880000 samples
  // divide into exactly 600 blocks, so none are dropped.
  constexpr unsigned kBlock = kLogRate / 10;
  for (auto _ : state) {
    lame_t l = BareLame(kLogRate, 1, MONO, 64, 5, true);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    for (std::size_t at = 0; at + kBlock <= audio.size(); at += kBlock) {
      // The signal is mono, so the same pointer serves as left and right channel.
      const int n = lame_encode_buffer_ieee_float(l, audio.data() + at, audio.data() + at, kBlock, out.data(),
                                                  static_cast<int>(out.size()));
      // LAME returns 0 while it is still collecting input, and then there is nothing to write.
      if (n > 0 && ::write(fd, out.data(), static_cast<std::size_t>(n)) < 0) break;
    }
    const int n = lame_encode_flush(l, out.data(), static_cast<int>(out.size()));
    if (n > 0 && ::write(fd, out.data(), static_cast<std::size_t>(n)) < 0) state.SkipWithError("write");
    ::fsync(fd);
    ::close(fd);
    lame_close(l);
  }
}

const std::vector<short>& WaveAudio() {
  static const std::vector<short> v = Pcm16(48000, 2, 60);
  return v;
}

// There is no explicit close: the writer goes out of scope at the end of each iteration, so its
// destructor is timed too.
void WaveOurs(benchmark::State& state) {
  const auto& pcm = WaveAudio();
  const std::string path = g_folder + "/ours.wav";
  for (auto _ : state) {
    RIFF::WaveFileWriterPcm writer;
    writer.Setup(path, 48000, 2, 16, false, 0);
    // 960 shorts are 480 stereo sample frames, 10 ms at 48 kHz. The pointer advances in shorts
    // while the count passed is per channel.
    for (std::size_t at = 0; at + 960 <= pcm.size(); at += 960) writer.WriteSamples(pcm.data() + at, 480);
  }
}

void WaveBare(benchmark::State& state) {
  const auto& pcm = WaveAudio();
  const std::string path = g_folder + "/bare.wav";
  // 44 bytes is the size of a plain PCM WAVE header. Only the cost of writing it matters here, so
  // it stays zeroed.
  unsigned char header[44] = {};
  for (auto _ : state) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (::write(fd, header, sizeof header) < 0) state.SkipWithError("write");
    for (std::size_t at = 0; at + 960 <= pcm.size(); at += 960)
      if (::write(fd, pcm.data() + at, 960 * sizeof(short)) < 0) state.SkipWithError("write");
    // Writes the header a second time, as a writer must that learns the data length only at the
    // end. pwrite does so without moving the file position.
    if (::pwrite(fd, header, sizeof header, 0) < 0) state.SkipWithError("write");
    ::fsync(fd);
    ::close(fd);
  }
}

}  // namespace

int main(int argc, char** argv) {
  using bench::Compare;
  // The first argument names the pair, and the Paired calls below look results up by that same
  // string, so both must be changed together.
  Compare(
      "l3_encode", [](benchmark::State& s) { EncodeOurs(s, 3); }, "lame", L3Bare);
  Compare(
      "l2_encode", [](benchmark::State& s) { EncodeOurs(s, 2); }, "twolame", L2Bare);
  Compare("decode", DecodeOurs, "mpg123", DecodeBare);
  // Both write files and sync them: elapsed time.
  Compare("logger_mp3", LoggerOurs, "lame_write", LoggerBare, {}, {bench::Measure::Wall});
  Compare("wave_write", WaveOurs, "write", WaveBare, {}, {bench::Measure::Wall});
  return bench::RunInScratchFolder(
      argc, argv, "mpeg",
      [](const std::string& folder) {
        g_folder = folder;
        return true;
      },
      [](const KeepingReporter& r) {
        PrintRatio("mpeg.l3_encode_vs_lame", r.Paired("l3_encode"));
        PrintRatio("mpeg.l2_encode_vs_twolame", r.Paired("l2_encode"));
        PrintRatio("mpeg.decode_vs_mpg123", r.Paired("decode"));
        PrintRatio("logger.mp3_vs_lame_write", r.Paired("logger_mp3"));
        PrintRatio("wave.write_vs_write", r.Paired("wave_write"));
      });
}
