// Graph decoder and encoder on tiny in-memory sources: factories, type negotiation, an encode and
// decode round trip with positions and end-of-stream tails, interrupted fills, set-up refusals and
// the pass-through of buffers that are not the codec's.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "GraphTestSource.h"
#include "media/AudioBuffer.h"
#include "media/ProcessingChain.h"
#include "media/codecs/AudioStreamCodecs.h"
#include "media/codecs/Mpeg.h"
#include "mediatypes/Mpeg1AudioCodecParameters.h"

namespace {

using media::AudioBuffer;
using media::AudioCodecType;
using media::AudioFormat;
using media::MediaBuffer;
using media::MediaStreamID;
using media::SampleCounter;

using media::test::QueueSource;

// PCM32Float buffers of a 1 kHz tone on every channel, positions running on.
void QueueTone(QueueSource& src, const MediaStreamID& id, std::uint32_t rate, std::uint32_t channels, int buffers,
               std::int64_t frames) {
  for (int b = 0; b < buffers; ++b) {
    // A fresh MediaBuffer per round gives each queue entry its own allocation; reusing one would
    // let a later round write over samples already queued.
    MediaBuffer m;
    m.stream = id;
    m.audio = AudioBuffer::Allocate(AudioFormat(AudioCodecType::PCM32Float, rate, channels), SampleCounter(frames));
    // Samples are interleaved floats: frame i, channel c sits at i * channels + c, so the stereo
    // sample of frame 3 on the right is element 7.
    float* d = reinterpret_cast<float*>(m.audio->GetMemoryPtr());
    // The sine takes b * frames + i as its time, so the phase runs on across buffers: with 4800
    // frames each, buffer 1 starts at sample 4800 and leaves no click at the joint.
    for (std::int64_t i = 0; i < frames; ++i)
      for (std::uint32_t c = 0; c < channels; ++c)
        d[i * channels + c] =
            static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * 1000.0 * double(b * frames + i) / rate));
    // Positions count sample frames per channel, not bytes or single samples; the third buffer of
    // 4800 frames stands at 9600.
    m.audio->SetAudioPositionCounter(SampleCounter(b * frames));
    src.queue.push_back(m);
  }
}

// Pulls until the end mark; the buffers before it.
std::vector<MediaBuffer> PullToEnd(media::IMediaSource& s, bool* sawMark = nullptr) {
  std::vector<MediaBuffer> out;
  // The bound keeps a source that never ends from hanging the test. Running into it leaves sawMark
  // untouched, so the caller sees a missing mark.
  for (int guard = 0; guard < 100000; ++guard) {
    MediaBuffer b = s.GetMediaData();
    // The mark is tested before IsNull because an end mark without a stream identity is null as
    // well and would otherwise count as a dry source.
    if (b.IsEndOfStream()) {
      // The flag is set to true but never cleared, so the caller must start it at false.
      if (sawMark != nullptr) *sawMark = true;
      break;
    }
    // A null buffer means the source has run dry without an end mark. The loop stops and the flag
    // stays as it was, which lets callers tell the two endings apart.
    if (b.IsNull()) break;
    out.push_back(b);
  }
  return out;
}

// Encodes `frames` tone frames into `type` with the given format; the compressed buffers.
std::vector<MediaBuffer> Encode(const MediaStreamID& id, std::shared_ptr<AudioFormat> format, std::int64_t frames) {
  auto src = std::make_shared<QueueSource>();
  // The whole tone goes in as one buffer, so the encoder has to cut it into codec frames by
  // itself.
  QueueTone(*src, id, format->GetSampleFrequency(), format->GetNumberOfChannels(), 1, frames);
  // The end mark makes the encoder flush its incomplete last frame; without it the tail of the
  // tone would stay inside.
  src->queue.push_back(MediaBuffer::EndOfStream(id));
  auto enc = media::CreateAudioStreamEncoder(format->GetCodecType());
  // The input type is offered before set-up, as the choice of codec input depends on it (see
  // EncoderInputTypeChoice). These checks are EXPECT because ASSERT needs a function returning
  // void.
  EXPECT_EQ(enc->SuggestAudioFormat(AudioCodecType::PCM32Float, id), AudioCodecType::PCM32Float);
  EXPECT_TRUE(enc->SetupAudioEncoder(format));
  enc->ConnectMediaSource(src);
  bool mark = false;
  auto out = PullToEnd(*enc, &mark);
  EXPECT_TRUE(mark);
  return out;
}

// Both factories make a codec for the two MPEG layers and nothing for other types, and the
// interface query tells decoders and encoders apart.
TEST(GraphCodecs, FactoriesAndQuery) {
  for (AudioCodecType t : {AudioCodecType::MP2, AudioCodecType::MP3}) {
    auto d = media::CreateAudioStreamDecoder(t);
    auto e = media::CreateAudioStreamEncoder(t);
    ASSERT_TRUE(d && e);
    // The query is a conversion operator of the base interface, so the objects are first bound to
    // base references and then converted to the pointer type asked for.
    media::IMediaIfaceBase& db = *d;
    media::IMediaIfaceBase& eb = *e;
    // The query must lead back to the very same object, not to a wrapper; an interface the object
    // lacks gives null, as the next line checks.
    EXPECT_EQ(static_cast<media::IAudioStreamDecoder*>(db), d.get());
    EXPECT_EQ(static_cast<media::IAudioStreamEncoder*>(db), nullptr);
    EXPECT_EQ(static_cast<media::IAudioStreamEncoder*>(eb), e.get());
    EXPECT_NE(static_cast<media::IMediaProcessor*>(eb), nullptr);
  }
  // A compressed type without a codec here, a PCM type and Undefined each give an empty pointer
  // instead of throwing.
  for (AudioCodecType t : {AudioCodecType::OPUS, AudioCodecType::PCM16Fixed, AudioCodecType::Undefined}) {
    EXPECT_FALSE(media::CreateAudioStreamDecoder(t));
    EXPECT_FALSE(media::CreateAudioStreamEncoder(t));
  }
}

// The decoder answers suggestions for one stream. The steps build on each other: the first
// accepted suggestion binds it to `id`, and later lines rely on the size and type set before them.
TEST(GraphCodecs, DecoderNegotiation) {
  const MediaStreamID id(L"a"), other(L"b");
  auto d = media::CreateAudioStreamDecoder(AudioCodecType::MP3);
  // A compressed type is refused as output, even the decoder's own, and the answer is Undefined.
  EXPECT_EQ(d->SuggestAudioFormat(AudioCodecType::MP3, id), AudioCodecType::Undefined);
  // Zero asks for the current size without setting one; the default of 4608 is four frames of
  // 1152.
  EXPECT_EQ(d->SuggestAudioBufferSampleSize(SampleCounter(0), id), SampleCounter(4608));
  EXPECT_EQ(d->SuggestAudioBufferSampleSize(SampleCounter(1152), id), SampleCounter(1152));  // adopts id
  // The query now returns the size accepted just before, so the setting was stored.
  EXPECT_EQ(d->SuggestAudioBufferSampleSize(SampleCounter(0), id), SampleCounter(1152));
  // A stream the decoder is not bound to cannot change the size: 99 is ignored and the 1152 in
  // force is answered.
  EXPECT_EQ(d->SuggestAudioBufferSampleSize(SampleCounter(99), other), SampleCounter(1152));
  EXPECT_EQ(d->SuggestAudioFormat(AudioCodecType::PCM24Fixed, other), AudioCodecType::Undefined);
  // The bound stream alone is not enough; a type the decoder cannot deliver is refused too.
  EXPECT_EQ(d->SuggestAudioFormat(AudioCodecType::PCM32FloatM, id), AudioCodecType::Undefined);
  EXPECT_EQ(d->SuggestAudioFormat(AudioCodecType::PCM24Fixed, id), AudioCodecType::PCM24Fixed);
  // Undefined asks for the type in force, and answers it to the bound stream but not to the other
  // one.
  EXPECT_EQ(d->SuggestAudioFormat(AudioCodecType::Undefined, id), AudioCodecType::PCM24Fixed);
  EXPECT_EQ(d->SuggestAudioFormat(AudioCodecType::Undefined, other), AudioCodecType::Undefined);
}

// Every requested type is answered and delivered, whatever the codec decodes into; the tail
// comes out shortened before the mark, and positions run on without a gap.
TEST(GraphCodecs, RoundTripTypesPositionsAndTails) {
  const MediaStreamID id(L"a");
  // 48000 / 1152 is 41.67, so the input does not end on a frame boundary and the encoder has to
  // flush a partial frame.
  const std::int64_t kFrames = 48000;
  auto mp2 = Encode(id, std::make_shared<AudioFormat>(AudioCodecType::MP2, 48000, 2), kFrames);
  ASSERT_FALSE(mp2.empty());
  // The flushed tail lets the whole input out: one buffer per input frame and at least the rest.
  EXPECT_GE(mp2.size(), static_cast<std::size_t>(kFrames / 1152));
  for (std::size_t i = 0; i < mp2.size(); ++i) {
    ASSERT_TRUE(mp2[i].audio);
    EXPECT_EQ(mp2[i].audio->GetAudioCodecType(), AudioCodecType::MP2);
    EXPECT_EQ(mp2[i].stream, id);
    // Each compressed buffer carries one frame and is placed by sample count: buffer 3 must stand
    // at 3 * 1152 = 3456.
    EXPECT_EQ(mp2[i].audio->GetAudioPositionCounter(), SampleCounter(static_cast<std::int64_t>(i) * 1152));
  }

  for (AudioCodecType want : {AudioCodecType::PCM16Fixed, AudioCodecType::PCM24Fixed, AudioCodecType::PCM8FixedU,
                              AudioCodecType::PCM32Float, AudioCodecType::PCM64Float, AudioCodecType::PCM16FixedP}) {
    SCOPED_TRACE(static_cast<int>(want));
    auto src = std::make_shared<QueueSource>();
    // The compressed buffers are encoded once and queued again for each type, so every round
    // decodes the same input with a new source and a new decoder.
    for (const MediaBuffer& b : mp2) src->queue.push_back(b);
    src->queue.push_back(MediaBuffer::EndOfStream(id));
    auto d = media::CreateAudioStreamDecoder(AudioCodecType::MP2);
    ASSERT_EQ(d->SuggestAudioFormat(want, id), want);
    // 1000 does not divide 1152, so output buffers straddle codec frames: the first takes 1000
    // samples of frame 0, the second starts with the 152 left over.
    EXPECT_EQ(d->SuggestAudioBufferSampleSize(SampleCounter(1000), id), SampleCounter(1000));
    d->ConnectMediaSource(src);
    bool mark = false;
    auto pcm = PullToEnd(*d, &mark);
    EXPECT_TRUE(mark);
    ASSERT_GT(pcm.size(), 1u);
    // Running sum of the samples delivered so far; each buffer must start exactly there, which
    // catches gaps and overlaps alike.
    std::int64_t at = 0;
    for (std::size_t i = 0; i < pcm.size(); ++i) {
      const AudioBuffer& a = *pcm[i].audio;
      EXPECT_EQ(a.GetAudioCodecType(), want);
      EXPECT_EQ(a.GetNumChannels(), 2u);
      EXPECT_EQ(a.GetAudioPositionCounter(), SampleCounter(at));
      // Only the last buffer may be short, so the size is checked for all the others.
      if (i + 1 < pcm.size()) {
        EXPECT_EQ(a.GetNumPcmSamples(), SampleCounter(1000));
      }
      at += a.GetNumPcmSamples().count;
    }
    // Every decoded frame comes out: the whole input and the codec's delay, in whole frames.
    EXPECT_GE(at, kFrames);
    // The total is a multiple of 1152 and at least 48000, so at least 42 frames or 48384 samples;
    // that smallest case makes 48 full buffers and a tail of 384.
    EXPECT_EQ(at % 1152, 0);
    EXPECT_LT(pcm.back().audio->GetNumPcmSamples(), SampleCounter(1000));
  }
}

// A fill that stops for lack of input must keep its samples for the next pull, while
// ClearProcessingState must drop them.
TEST(GraphCodecs, DecoderInterruptedFillKeepsItsBuffer) {
  const MediaStreamID id(L"a");
  auto mp3 = Encode(id, std::make_shared<AudioFormat>(AudioCodecType::MP3, 44100, 1), 44100);
  // The seek below starts again at buffer 5, so the stream has to be longer than that.
  ASSERT_GT(mp3.size(), 8u);
  auto src = std::make_shared<QueueSource>();
  auto d = media::CreateAudioStreamDecoder(AudioCodecType::MP3);
  // No buffer size is suggested, so the decoder uses its default of 4608 samples, four frames of
  // 1152.
  ASSERT_EQ(d->SuggestAudioFormat(AudioCodecType::PCM16Fixed, id), AudioCodecType::PCM16Fixed);
  d->ConnectMediaSource(src);
  // A few frames only: the source runs dry before 4608 frames are decoded.
  for (std::size_t i = 0; i < 2; ++i) src->queue.push_back(mp3[i]);
  // Two frames give at most 2304 of the 4608 samples wanted. The decoder answers null rather than
  // a short buffer, since no end mark has come.
  MediaBuffer b = d->GetMediaData();
  EXPECT_TRUE(b.IsNull());
  for (std::size_t i = 2; i < mp3.size(); ++i) src->queue.push_back(mp3[i]);
  std::int64_t at = 0;
  // Starting at position 0 with full buffers proves that the samples decoded before the null
  // answer were kept; had they been lost, the first position would be later.
  for (int n = 0; n < 3; ++n) {
    b = d->GetMediaData();
    ASSERT_TRUE(b.audio);
    EXPECT_EQ(b.audio->GetAudioPositionCounter(), SampleCounter(at));
    EXPECT_EQ(b.audio->GetNumPcmSamples(), SampleCounter(4608));
    at += 4608;
  }
  // A seek drops what is in flight; the next buffer starts at its upstream buffer's position.
  d->ClearProcessingState();
  src->queue.clear();
  for (std::size_t i = 5; i < mp3.size(); ++i) src->queue.push_back(mp3[i]);
  b = d->GetMediaData();
  ASSERT_TRUE(b.audio);
  // After three buffers the old count stands at 13824. The decoder must take the new position from
  // the first compressed buffer instead of counting on.
  EXPECT_EQ(b.audio->GetAudioPositionCounter(), mp3[5].audio->GetAudioPositionCounter());
}

// Which formats an encoder accepts, and which layer, bit rate, mode and frame length the accepted
// ones lead to, read back from the encoded stream.
TEST(GraphCodecs, EncoderSetupTable) {
  // MPEG-1 Layer II does not allow 320 kbit/s for a single channel, so this set-up must be
  // refused, while the same mono format without parameters gets 192.
  auto mono320 = std::make_shared<media::Mp2AudioCodecParameters>();
  mono320->bitRate = 320;
  // At 22050 Hz the rate belongs to the lower sampling frequencies of MPEG-2, where a Layer III
  // frame holds 576 samples instead of 1152.
  auto mp3at128 = std::make_shared<media::Mp3AudioCodecParameters>();
  mp3at128->bitRate = 128;
  mp3at128->mode = media::Mpeg1AudioMode::Stereo;
  // For a refused format the last four fields are unused and left at zero. A mode of 99 means that
  // the mode is not checked.
  struct Row {
    AudioFormat format;
    bool ok;
    unsigned layer, bitrate, mode;
    std::int64_t frame;
  };
  const Row rows[] = {
      {AudioFormat(AudioCodecType::MP2, 48000, 1), true, 2, 192, 3, 1152},
      {AudioFormat(AudioCodecType::MP2, 48000, 1, mono320), false, 0, 0, 0, 0},
      {AudioFormat(AudioCodecType::MP2, 8000, 2), false, 0, 0, 0, 0},
      {AudioFormat(AudioCodecType::MP3, 22050, 2, mp3at128), true, 3, 128, 0, 576},
      {AudioFormat(AudioCodecType::MP2, 44100, 2), true, 2, 192, 99, 1152},
      {AudioFormat(AudioCodecType::PCM16Fixed, 48000, 2), false, 0, 0, 0, 0},
  };
  const MediaStreamID id(L"a");
  for (const Row& r : rows) {
    SCOPED_TRACE(r.format.GetSampleFrequency());
    // A PCM format is handed to the MP2 encoder, so that its refusal comes from SetupAudioEncoder;
    // the factory would give no encoder to ask.
    auto enc = media::CreateAudioStreamEncoder(r.format.GetCodecType() == AudioCodecType::MP3 ? AudioCodecType::MP3
                                                                                              : AudioCodecType::MP2);
    auto src = std::make_shared<QueueSource>();
    // 6000 frames are enough for the two codec frames pulled below. No end mark is queued, so
    // nothing here depends on flushing.
    QueueTone(*src, id, r.format.GetSampleFrequency(), r.format.GetNumberOfChannels(), 1, 6000);
    // Here the source is connected before set-up, the other way round from Encode; both orders
    // have to work.
    enc->ConnectMediaSource(src);
    EXPECT_EQ(enc->SetupAudioEncoder(std::make_shared<AudioFormat>(r.format)), r.ok);
    if (!r.ok) {
      // A refused set-up leaves no format behind, and pulling gives null even though the tone is
      // waiting in the source.
      EXPECT_FALSE(enc->QueryEncoderAudioFormat());
      EXPECT_TRUE(enc->GetMediaData().IsNull());
      continue;
    }
    // Settings are seen in the stream itself: positions step by one frame, and headers decode.
    MediaBuffer a = enc->GetMediaData(), b = enc->GetMediaData();
    ASSERT_TRUE(a.audio && b.audio);
    EXPECT_EQ(b.audio->GetAudioPositionCounter() - a.audio->GetAudioPositionCounter(), SampleCounter(r.frame));
    // Create hands back a raw pointer; the unique_ptr takes ownership and deletes the decoder at
    // the end of the row.
    std::unique_ptr<MPEG::Decoder> dec(MPEG::Decoder::Create());
    dec->Append(a.audio->GetMemoryPtr(), static_cast<unsigned>(a.audio->GetDataSize()));
    dec->Append(b.audio->GetMemoryPtr(), static_cast<unsigned>(b.audio->GetDataSize()));
    // Two stereo frames of 1152 samples need 2 * 1152 * 2 = 4608 shorts, which fits.
    std::vector<short> pcm(8192);
    unsigned written = 0, clipped = 0;
    // With no new input in the call, the decoder works on the two frames given to Append; this
    // makes the header details available to GetInfo.
    dec->Decode(nullptr, 0, pcm.data(), static_cast<unsigned>(pcm.size()), written, clipped);
    ASSERT_NE(dec->GetInfo(), nullptr);
    EXPECT_EQ(dec->GetInfo()->layer, r.layer);
    EXPECT_EQ(dec->GetInfo()->bitrate, r.bitrate);
    if (r.mode != 99) {
      EXPECT_EQ(dec->GetInfo()->mode, r.mode);
    }
  }
}

// The type an encoder agrees to receive and the type it feeds its codec are two things: the
// suggestion is answered unchanged, while GetInputType shows the codec's side.
TEST(GraphCodecs, EncoderInputTypeChoice) {
  const MediaStreamID id(L"a");
  // The 8-bit type and the PCM16FixedP type go in as PCM16Fixed, which holds their samples; 24-bit
  // and float input goes in as PCM64Float, and so does input nobody has announced.
  const struct {
    AudioCodecType suggested, input;
  } rows[] = {
      {AudioCodecType::Undefined, AudioCodecType::PCM64Float},
      {AudioCodecType::PCM8FixedU, AudioCodecType::PCM16Fixed},
      {AudioCodecType::PCM16FixedP, AudioCodecType::PCM16Fixed},
      {AudioCodecType::PCM24Fixed, AudioCodecType::PCM64Float},
      {AudioCodecType::PCM32Float, AudioCodecType::PCM64Float},
  };
  for (const auto& r : rows) {
    auto enc = media::CreateAudioStreamEncoder(AudioCodecType::MP2);
    // The Undefined row stands for no suggestion at all, so the call is left out.
    if (r.suggested != AudioCodecType::Undefined) {
      EXPECT_EQ(enc->SuggestAudioFormat(r.suggested, id), r.suggested);
    }
    ASSERT_TRUE(enc->SetupAudioEncoder(std::make_shared<AudioFormat>(AudioCodecType::MP2, 48000, 2)));
    // GetInputType belongs to the common encoder base and not to the interface, hence the cast
    // down; it fails if the factory returns another kind of encoder.
    auto* base = dynamic_cast<media::AudioEncoderBase*>(enc.get());
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->GetInputType(), r.input) << static_cast<int>(r.suggested);
  }
}

// Other streams, video-less empty buffers and buffers of no audio pass both codecs unchanged; an
// end mark of another stream too.
TEST(GraphCodecs, OtherBuffersPassUnchanged) {
  const MediaStreamID id(L"a"), other(L"b");
  auto mp2 = Encode(id, std::make_shared<AudioFormat>(AudioCodecType::MP2, 48000, 2), 4608);
  auto src = std::make_shared<QueueSource>();
  // The copy shares its audio with mp2[0] and differs in the stream alone, so comparing the audio
  // pointers later shows that nothing was copied or decoded.
  MediaBuffer foreign = mp2[0];
  foreign.stream = other;
  // It names the decoder's stream but has no audio, so it is not null and cannot be mistaken for a
  // dry source.
  MediaBuffer bare;
  bare.stream = id;
  // The first buffer belongs to the decoder and is taken in; the other three have to come out in
  // their order.
  src->queue = {mp2[0], foreign, bare, MediaBuffer::EndOfStream(other)};
  auto d = media::CreateAudioStreamDecoder(AudioCodecType::MP2);
  d->SelectStreamToProcess(id, media::MediaType::Audio);
  d->SuggestAudioFormat(AudioCodecType::PCM16Fixed, id);
  d->ConnectMediaSource(src);
  // One pull takes in mp2[0], at most 1152 of the 4608 samples wanted, and then meets the foreign
  // buffer, which overtakes the unfinished fill.
  MediaBuffer b = d->GetMediaData();
  EXPECT_EQ(b.audio, foreign.audio);
  EXPECT_EQ(b.stream, other);
  b = d->GetMediaData();
  EXPECT_FALSE(b.audio);
  EXPECT_EQ(b.stream, id);
  // The mark of the other stream must not flush the samples still held for `id`; it follows at
  // once, without a short PCM buffer before it.
  b = d->GetMediaData();
  EXPECT_TRUE(b.IsEndOfStream());
  EXPECT_EQ(b.stream, other);

  auto enc = media::CreateAudioStreamEncoder(AudioCodecType::MP2);
  ASSERT_TRUE(enc->SetupAudioEncoder(std::make_shared<AudioFormat>(AudioCodecType::MP2, 48000, 2)));
  enc->SelectStreamToProcess(id, media::MediaType::Audio);
  auto esrc = std::make_shared<QueueSource>();
  // The second buffer is on the encoder's own stream, but its audio is already compressed, so it
  // passes by its type and not by its stream.
  esrc->queue = {foreign, mp2[0], MediaBuffer::EndOfStream(other)};
  enc->ConnectMediaSource(esrc);
  EXPECT_EQ(enc->GetMediaData().audio, foreign.audio);  // other stream
  EXPECT_EQ(enc->GetMediaData().audio, mp2[0].audio);   // not PCM
  EXPECT_TRUE(enc->GetMediaData().IsEndOfStream());
}

// What a processor is, by the interface query; "convert" for the copy-convert processor.
std::string Kind(media::IMediaSource& e) {
  // The query needs the base reference, as in FactoriesAndQuery; each interface the processor
  // lacks gives null and the next one is tried.
  media::IMediaIfaceBase& b = e;
  if (static_cast<media::IAudioStreamDecoder*>(b) != nullptr) return "decoder";
  if (static_cast<media::IAudioStreamEncoder*>(b) != nullptr) return "encoder";
  if (static_cast<media::IAudioStreamResampler*>(b) != nullptr) return "resampler";
  if (static_cast<media::IAudioStreamChannelMixer*>(b) != nullptr) return "mixer";
  return "convert";
}

// Each row is built on a source of one second in the from-format, described, then pulled to its
// end: every buffer in the to-format, positions without gaps, about a second out.
TEST(ProcessingChain, TableBuiltAndPulled) {
  using T = AudioCodecType;
  // Source type, channels and rate, then the same for the target. Channels come before the rate
  // here, whereas AudioFormat takes the rate first.
  const struct Row {
    T s;
    std::uint32_t cs, rs;
    T t;
    std::uint32_t ct, rt;
    const char* chain;  // kind(type answered) after the source, first to last
  } rows[] = {
      {T::PCM16Fixed, 2, 48000, T::PCM16Fixed, 2, 48000, ""},
      {T::PCM16Fixed, 2, 44100, T::PCM16Fixed, 2, 48000, "resampler(19) convert(3)"},
      {T::MP3, 2, 44100, T::PCM16Fixed, 2, 44100, "decoder(3)"},
      {T::MP3, 1, 44100, T::PCM16Fixed, 2, 44100, "decoder(15) mixer(15) convert(3)"},
      {T::MP2, 2, 48000, T::PCM32Float, 1, 44100, "decoder(19) mixer(19) resampler(19) convert(15)"},
      {T::PCM32Float, 6, 48000, T::MP3, 2, 48000, "mixer(15) encoder(15)"},
      {T::MP3, 2, 44100, T::MP2, 2, 44100, "decoder(19) encoder(19)"},
  };
  const MediaStreamID id(L"a");
  for (const Row& r : rows) {
    SCOPED_TRACE(r.chain);
    auto src = std::make_shared<QueueSource>();
    // A compressed source comes from the encoder, with one second of tone; a PCM source is made
    // from ten buffers of a tenth of a second, 4410 frames each at 44100 Hz.
    if (IsCompressedAudioType(r.s)) {
      for (const MediaBuffer& b : Encode(id, std::make_shared<AudioFormat>(r.s, r.rs, r.cs), r.rs))
        src->queue.push_back(b);
    } else {
      QueueSource tone;
      QueueTone(tone, id, r.rs, r.cs, 10, r.rs / 10);
      for (MediaBuffer& b : tone.queue) {
        MediaBuffer m = b;
        // QueueTone writes floats only, so the samples are converted into a new buffer of the
        // row's type, and the position is set on it separately.
        m.audio = AudioBuffer::Allocate(AudioFormat(r.s, r.rs, r.cs), b.audio->GetNumPcmSamples());
        m.audio->CopyAudio(*b.audio, SampleCounter(0), SampleCounter(0), b.audio->GetNumPcmSamples());
        m.audio->SetAudioPositionCounter(b.audio->GetAudioPositionCounter());
        src->queue.push_back(m);
      }
    }
    src->queue.push_back(MediaBuffer::EndOfStream(id));
    auto to = std::make_shared<AudioFormat>(r.t, r.rt, r.ct);
    auto chain = media::CreateAudioProcessingChain(std::make_shared<AudioFormat>(r.s, r.rs, r.cs), to, id, src);
    ASSERT_TRUE(chain.has_value());
    std::string described;
    // The chain is handed over as its last processor. The walk follows each connection upstream
    // until it reaches the source, where it must stop, since the source is no connection point.
    for (std::shared_ptr<media::IMediaSource> e = *chain; e != src;) {
      auto conn = media::Cast<media::IMediaConnPoint>(e);
      ASSERT_TRUE(conn);
      std::string kind = Kind(*e);
      // An encoder is asked through its own interface, which answers the PCM type it takes in; the
      // others are asked for the type they put out. Undefined only queries.
      const T answer = kind == "encoder"
                           ? media::Cast<media::IAudioStreamEncoder>(e)->SuggestAudioFormat(T::Undefined, id)
                           : e->SuggestAudioFormat(T::Undefined, id);
      // The walk runs from last to first, so each processor is put in front: "convert(3)" becomes
      // "resampler(19) convert(3)".
      described =
          kind + "(" + std::to_string(static_cast<int>(answer)) + ")" + (described.empty() ? "" : " ") + described;
      e = conn->QueryMediaSource();
    }
    EXPECT_EQ(described, r.chain);
    // Equal formats need no processor, and the chain is the source itself; there is nothing to
    // pull through.
    if (*chain == src) continue;

    bool mark = false;
    auto out = PullToEnd(**chain, &mark);
    EXPECT_TRUE(mark);
    ASSERT_FALSE(out.empty());
    // Counting starts at the first buffer's own position instead of zero, so the check is for gaps
    // and not for the starting point.
    std::int64_t frames = 0, at = out.front().audio->GetAudioPositionCounter().count;
    for (const MediaBuffer& b : out) {
      ASSERT_TRUE(b.audio);
      EXPECT_EQ(b.audio->GetAudioCodecType(), r.t);
      EXPECT_EQ(b.audio->GetSampleFrequency(), r.rt);
      EXPECT_EQ(b.audio->GetNumChannels(), r.ct);
      // Position and length are compared for PCM output only; for compressed output the format
      // checks above suffice.
      if (IsCompressedAudioType(r.t)) continue;
      EXPECT_EQ(b.audio->GetAudioPositionCounter().count, at);
      at += b.audio->GetNumPcmSamples().count;
      frames += b.audio->GetNumPcmSamples().count;
    }
    // A second in, a second out, give or take the codecs' delay and padding.
    if (!IsCompressedAudioType(r.t)) {
      // For a target of 48000 Hz this allows 47520 to 52608 frames: one percent too few, or four
      // codec frames too many.
      EXPECT_GE(frames, std::int64_t{r.rt} * 99 / 100);
      EXPECT_LE(frames, std::int64_t{r.rt} + 4 * 1152);
    }
  }
}

// A chain that cannot be built gives an empty result and no partial chain: unsupported, undefined
// or null formats, an encoder's refusal, and video that would need converting.
TEST(ProcessingChain, Refusals) {
  using T = AudioCodecType;
  const MediaStreamID id(L"a");
  auto src = std::make_shared<QueueSource>();
  auto fmt = [](T t) { return std::make_shared<AudioFormat>(t, 48000, 2); };
  EXPECT_FALSE(media::CreateAudioProcessingChain(fmt(T::OPUS), fmt(T::PCM16Fixed), id, src));
  EXPECT_FALSE(media::CreateAudioProcessingChain(fmt(T::PCM16Fixed), fmt(T::OPUS), id, src));
  EXPECT_FALSE(media::CreateAudioProcessingChain(fmt(T::Undefined), fmt(T::PCM16Fixed), id, src));
  EXPECT_FALSE(media::CreateAudioProcessingChain(fmt(T::PCM16Fixed), fmt(T::Undefined), id, src));
  EXPECT_FALSE(media::CreateAudioProcessingChain(nullptr, fmt(T::PCM16Fixed), id, src));
  // An encoder that refuses its format fails the chain.
  EXPECT_FALSE(
      media::CreateAudioProcessingChain(fmt(T::PCM16Fixed), std::make_shared<AudioFormat>(T::MP2, 8000, 2), id, src));

  auto video = [](std::uint32_t n, std::uint32_t d) {
    auto v = std::make_shared<media::VideoFormat>();
    v->SetFrameRate(ratio::NaturalRatio32(n, d));
    return v;
  };
  std::shared_ptr<media::IMediaSource> plain = src;
  // The rates 50/2 and 25/1 are the same value in different terms, so no conversion is needed and
  // the source comes back unchanged.
  EXPECT_EQ(media::CreateVideoProcessingChain(video(50, 2), video(25, 1), id, src), plain);
  EXPECT_FALSE(media::CreateVideoProcessingChain(video(25, 1), video(30, 1), id, src));
  // The formats match, yet a stream identity without a descriptor is refused.
  EXPECT_FALSE(media::CreateVideoProcessingChain(video(25, 1), video(25, 1), MediaStreamID(), src));
}

}  // namespace

namespace {

// A codec whose decode calls follow a script: n > 0 writes n frames, 0 is a broken frame that
// yields nothing while what was queued behind it still decodes.
class ScriptedDecoder final : public media::AudioDecoderBase {
 public:
  // What is left of the current input; the front entry shrinks as its frames are handed out.
  std::deque<std::int64_t> script;

 protected:
  void _ResetDecoder() override { script.clear(); }
  const AudioCodecType* _GetSupportedSampleFormatList() override {
    // The list ends with Undefined, and it is static because the pointer returned has to outlive
    // the call.
    static const AudioCodecType kTypes[] = {AudioCodecType::PCM32Float, AudioCodecType::Undefined};
    return kTypes;
  }
  // The bytes are ignored: each input buffer replaces the script with a copy of `queued`, so the
  // test sends just one.
  void _AddBytesToDecoder(const AudioBuffer&) override { script = queued; }
  SampleCounter _AddSamplesToBuffer(AudioBuffer& buffer, const SampleCounter& offset, const SampleCounter& count,
                                    AudioCodecType) override {
    // An exhausted script answers 0, exactly like a broken frame. The base class therefore cannot
    // take a single 0 as the end of the data.
    if (script.empty()) return SampleCounter(0);
    // An entry larger than the space left is handed out in parts: of 1152 frames with room for
    // 1000, 152 stay at the front. A zero entry is removed by the call that returns 0.
    const std::int64_t n = std::min(script.front(), count.count);
    script.front() -= n;
    if (script.front() <= 0) script.pop_front();
    // Space is requested but no samples are filled in; the test looks at counts and positions
    // only.
    if (n > 0) buffer.GetBufferSpaceForWriting(offset, SampleCounter(n));
    return SampleCounter(n);
  }

 public:
  // The script to load with the next input, kept apart from `script` so that a reset does not lose
  // it.
  std::deque<std::int64_t> queued;
};

}  // namespace

// Good frames behind a broken one in the last input still come out before the end mark.
TEST(GraphCodecs, FramesAfterABrokenFrameAtTheEndAreDrained) {
  const MediaStreamID id(L"a");
  auto src = std::make_shared<QueueSource>();
  MediaBuffer in;
  in.stream = id;
  // The std::size_t argument selects the allocation by bytes, not by samples. The content does not
  // matter, as the scripted decoder never reads it.
  in.audio = AudioBuffer::Allocate(AudioFormat(AudioCodecType::MP2, 48000, 2), std::size_t{100});
  src->queue = {in, MediaBuffer::EndOfStream(id)};
  auto d = std::make_shared<ScriptedDecoder>();
  // One broken frame, then two in a row. With buffers of 2000 the first can take 1000 and 1000 of
  // the 1152; the remaining 152 and the 700 lie around the double break.
  d->queued = {1000, 0, 1152, 0, 0, 700};
  ASSERT_EQ(d->SuggestAudioFormat(AudioCodecType::PCM32Float, id), AudioCodecType::PCM32Float);
  d->SuggestAudioBufferSampleSize(SampleCounter(2000), id);
  d->ConnectMediaSource(src);
  bool mark = false;
  const auto out = PullToEnd(*d, &mark);
  EXPECT_TRUE(mark);
  std::int64_t total = 0;
  for (const MediaBuffer& b : out) {
    ASSERT_TRUE(b.audio);
    EXPECT_EQ(b.audio->GetAudioPositionCounter(), SampleCounter(total));
    total += b.audio->GetNumPcmSamples().count;
  }
  // Stopping at the first 0 would give 1000, and stopping at the double break 2152, instead of the
  // full 2852.
  EXPECT_EQ(total, 1000 + 1152 + 700);
}
