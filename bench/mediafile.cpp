// Media files beside the bare work they wrap: a 10-minute 48 kHz stereo WAVE file read through
// the media file beside a pread(2) loop in the same blocks; a 10-minute 128 kbit/s MP3 decoded to
// 16-bit stereo through OpenMediaFile beside libmpg123's mpg123_read; open, seek to the middle
// and one buffer of a 1-hour CBR MP3 beside libmpg123 with MPG123_FUZZY (mpg123_open,
// mpg123_seek to a guessed offset, mpg123_read: the same nominal seek as ours, where a
// frame-exact seek scans the frames); the open of a 10-minute VBR MP3 (which builds a frame
// index) on its own. One ratio line per comparison (ours over the peer's time; below 1 ours is
// ahead), each in paired rounds, ours and the peer's back to back, the order changing every
// round: on a shared machine a slow spell then falls on both, and the figure is the median of
// the rounds' ratios.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <mpg123.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "BenchMain.h"
#include "KeepingReporter.h"
#include "media/codecs/Mpeg.h"
#include "media/files/MediaFileFactory.h"
#include "media/files/WaveFileWriter.h"

namespace {

constexpr unsigned kBlockFrames = 4096;
constexpr unsigned kMp3Rate = 44100;

std::string g_wave, g_mp3, g_mp3Hour, g_mp3Vbr;

std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

// 20 s of a moving two-tone signal, encoded; only the audio frames (a tag frame left out), so
// that copies of it can follow each other as one longer stream.
std::vector<unsigned char> EncodeFrames(bool vbr) {
  MPEG::EncoderSettings s;
  s.SetDefaults(3);
  s.inSampleRate = kMp3Rate;
  s.mode = 1;
  s.numChannels = 2;
  s.bitrate = 128;
  s.flags = vbr ? MPEG::kFlagVbr : MPEG::kFlagCbr;
  std::unique_ptr<MPEG::Encoder> e(MPEG::Encoder::Create(s));
  if (!e) return {};
  const unsigned frames = kMp3Rate * 20;
  std::vector<short> pcm(std::size_t{frames} * 2);
  for (unsigned i = 0; i < frames; ++i) {
    const double t = double(i) / kMp3Rate;
    const double level = (i / (kMp3Rate / 3)) % 4 == 3 ? 0.0 : 0.5;
    pcm[2 * i] = static_cast<short>(level * 30000 * std::sin(2 * std::numbers::pi * (300 + 40 * t) * t));
    pcm[2 * i + 1] = static_cast<short>(level * 30000 * std::sin(2 * std::numbers::pi * 1330 * t));
  }
  std::vector<unsigned char> out, buf(e->GetOutputBufferSize(kBlockFrames) + 16384);
  for (unsigned at = 0; at < frames; at += kBlockFrames) {
    unsigned w = 0;
    e->Encode(pcm.data() + std::size_t{at} * 2, std::min(kBlockFrames, frames - at), buf.data(),
              static_cast<unsigned>(buf.size()), w);
    out.insert(out.end(), buf.begin(), buf.begin() + w);
  }
  unsigned w = 0;
  e->Flush(buf.data(), static_cast<unsigned>(buf.size()), w);
  out.insert(out.end(), buf.begin(), buf.begin() + w);
  // From the first audio frame to the end of the last one.
  std::unique_ptr<MPEG::Decoder> d(MPEG::Decoder::Create());
  std::int64_t first = -1, end = 0;
  for (unsigned r = d->SkipFrame(out.data(), static_cast<unsigned>(out.size()));
       r != MPEG::kNeedMore && r != MPEG::kFailure; r = d->SkipFrame(nullptr, 0)) {
    if (r != MPEG::kDone && r != MPEG::kFirstHeader) continue;
    if (first < 0) first = d->GetInfo()->frameOffset;
    end = d->GetInfo()->frameOffset + d->GetInfo()->frameBytes;
  }
  if (first < 0) return {};
  return std::vector<unsigned char>(out.begin() + first, out.begin() + end);
}

bool WriteCopies(const std::string& path, const std::vector<unsigned char>& piece, unsigned copies) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  for (unsigned i = 0; i < copies && f; ++i)
    f.write(reinterpret_cast<const char*>(piece.data()), static_cast<std::streamsize>(piece.size()));
  return static_cast<bool>(f);
}

bool MakeFiles(const std::string& folder) {
  g_wave = folder + "/ten-minutes.wav";
  g_mp3 = folder + "/ten-minutes.mp3";
  g_mp3Hour = folder + "/one-hour.mp3";
  g_mp3Vbr = folder + "/ten-minutes-vbr.mp3";
  auto writer = RIFF::CreateWaveFileWriter();
  if (!writer->Setup(g_wave, 48000, 2, 16, false, 0)) return false;
  std::vector<short> block(std::size_t{48000} * 2);
  for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<short>((i * 37) % 20000 - 10000);
  for (int s = 0; s < 600; ++s)
    if (!writer->WriteSamples(block.data(), 48000)) return false;
  writer.reset();
  const auto cbr = EncodeFrames(false), vbr = EncodeFrames(true);
  return !cbr.empty() && !vbr.empty() && WriteCopies(g_mp3, cbr, 30) && WriteCopies(g_mp3Hour, cbr, 180) &&
         WriteCopies(g_mp3Vbr, vbr, 30);
}

std::shared_ptr<media::IMediaFile> OpenPcm16(const std::string& path, std::uint32_t rate) {
  auto file = media::OpenMediaFile(Wide(path));
  if (!file) return {};
  file->SetDefaultBufferSize(kBlockFrames);
  if (!file->SetupAudioStreaming(0, std::make_shared<media::AudioFormat>(media::AudioCodecType::PCM16Fixed, rate, 2),
                                 L"bench"))
    return {};
  return file;
}

std::int64_t PullAll(media::IMediaFile& file) {
  std::int64_t frames = 0;
  for (;;) {
    const media::MediaBuffer b = file.GetMediaData();
    if (!b.audio) break;
    frames += b.audio->GetNumPcmSamples().count;
  }
  return frames;
}

// Each read returns what it delivered (frames or bytes); negative when it could not start.
std::int64_t WaveOursOnce() {
  auto file = OpenPcm16(g_wave, 48000);
  return file ? PullAll(*file) : -1;
}

std::int64_t WavePreadOnce() {
  static std::vector<unsigned char> block(std::size_t{kBlockFrames} * 4);
  const int fd = ::open(g_wave.c_str(), O_RDONLY);
  if (fd < 0) return -1;
  off_t at = 44;
  std::int64_t total = 0;
  for (;;) {
    const ssize_t n = ::pread(fd, block.data(), block.size(), at);
    if (n <= 0) break;
    at += n;
    total += n;
  }
  ::close(fd);
  return total;
}

std::int64_t Mp3OursOnce() {
  auto file = OpenPcm16(g_mp3, kMp3Rate);
  return file ? PullAll(*file) : -1;
}

// `fuzzy`: seeks guess the byte offset from the bit rate (or a Xing table) instead of scanning
// the frames, as our nominal seek does.
mpg123_handle* OpenMpg123(const std::string& path, bool fuzzy = false) {
  mpg123_handle* h = mpg123_new(nullptr, nullptr);
  if (h == nullptr) return nullptr;
  mpg123_param2(h, MPG123_FLAGS, MPG123_QUIET | (fuzzy ? MPG123_FUZZY : 0), 0);
  mpg123_format_none(h);
  // A guessed offset can first meet bytes that look like a frame of another format: the fuzzy
  // handle takes any format and reads on to the stream's own.
  if (fuzzy) mpg123_format_all(h);
  else mpg123_format2(h, kMp3Rate, MPG123_STEREO, MPG123_ENC_SIGNED_16);
  if (mpg123_open(h, path.c_str()) != MPG123_OK) {
    mpg123_delete(h);
    return nullptr;
  }
  return h;
}

std::int64_t Mp3Mpg123Once() {
  static std::vector<unsigned char> out(std::size_t{kBlockFrames} * 4);
  mpg123_handle* h = OpenMpg123(g_mp3);
  if (h == nullptr) return -1;
  std::size_t total = 0, done = 0;
  for (int r = MPG123_OK; r == MPG123_OK || r == MPG123_NEW_FORMAT; total += done)
    r = mpg123_read(h, out.data(), out.size(), &done);
  mpg123_close(h);
  mpg123_delete(h);
  return static_cast<std::int64_t>(total);
}

template <std::int64_t (*Read)()>
void Whole(benchmark::State& state) {
  for (auto _ : state) {
    const std::int64_t got = Read();
    if (got < 0) return state.SkipWithError("the file did not open");
    benchmark::DoNotOptimize(got);
  }
}

void SeekOurs(benchmark::State& state) {
  for (auto _ : state) {
    auto file = OpenPcm16(g_mp3Hour, kMp3Rate);
    if (!file || !file->SetMediaPosition(file->GetMediaDuration() / 2))
      return state.SkipWithError("open or seek failed");
    const media::MediaBuffer b = file->GetMediaData();
    if (!b.audio) return state.SkipWithError("no buffer after the seek");
    benchmark::DoNotOptimize(b.audio->GetMemoryPtr());
  }
}

void SeekMpg123(benchmark::State& state) {
  std::vector<unsigned char> out(std::size_t{kBlockFrames} * 4);
  for (auto _ : state) {
    mpg123_handle* h = OpenMpg123(g_mp3Hour, true);
    if (h == nullptr) return state.SkipWithError("mpg123_open failed");
    std::size_t done = 0;
    const off_t at = mpg123_seek(h, static_cast<off_t>(kMp3Rate) * 1800, SEEK_SET);
    int r = at < 0 ? MPG123_ERR : MPG123_NEW_FORMAT;
    while (r == MPG123_NEW_FORMAT) r = mpg123_read(h, out.data(), out.size(), &done);
    if (r != MPG123_OK) {
      const std::string why = std::string(at < 0 ? "mpg123_seek: " : "mpg123_read: ") + mpg123_strerror(h);
      state.SkipWithError(why.c_str());
    }
    mpg123_close(h);
    mpg123_delete(h);
    benchmark::DoNotOptimize(done);
  }
}

void VbrOpen(benchmark::State& state) {
  for (auto _ : state) {
    auto file = media::OpenMediaFile(Wide(g_mp3Vbr));
    if (!file) return state.SkipWithError("the VBR file did not open");
    benchmark::DoNotOptimize(file->GetMediaDuration());
  }
}

}  // namespace

int main(int argc, char** argv) {
  mpg123_init();
  using bench::Compare;
  // One read of the whole file a round; the rounds are what repeats it.
  const auto once = [](benchmark::internal::Benchmark* b) { b->Iterations(1)->Unit(benchmark::kMillisecond); };
  Compare("wav_read", Whole<WaveOursOnce>, "pread", Whole<WavePreadOnce>, once, {bench::Measure::Cpu, 21, 0});
  Compare("mp3_decode", Whole<Mp3OursOnce>, "mpg123", Whole<Mp3Mpg123Once>, once, {bench::Measure::Cpu, 7, 0});
  Compare("mp3_open_seek", SeekOurs, "mpg123_fuzzy", SeekMpg123,
          [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMicrosecond); });
  benchmark::RegisterBenchmark("mp3_vbr_open/ours", VbrOpen)->MinTime(0.2)->Unit(benchmark::kMillisecond);
  return bench::RunInScratchFolder(argc, argv, "mediafile", MakeFiles, [](const KeepingReporter& r) {
    if (const auto* vbr = r.FindPlain("mp3_vbr_open/ours"))
      std::printf("VBR open of 10 minutes: %.1f ms\n\n", vbr->GetAdjustedRealTime());
    PrintRatio("mediafile.wav_read_vs_pread", r.Paired("wav_read"));
    PrintRatio("mediafile.mp3_decode_vs_mpg123", r.Paired("mp3_decode"));
    PrintRatio("mediafile.mp3_open_seek_vs_mpg123", r.Paired("mp3_open_seek"));
  });
}
