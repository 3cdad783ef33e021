// WAVE files: what the writers put on disk read back by the header reader, the 32-bit size limit
// and the once-only format, and a table of hand-made headers accepted or refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/TempDir.h"
#include "base/fsapi.h"
#include "media/files/WaveFileWriter.h"
#include "mediatypes/RiffAudioFileInfo.h"

namespace {

using Bytes = std::vector<unsigned char>;

// A file that cannot be opened gives an empty result and no error, so callers check the size
// before they index into it.
Bytes ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Truncation lets a test write one path again and again without remains of a longer file. The
// stream closes on return, so a reader opened next sees all the bytes.
void WriteAll(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Reads low byte first, as WAVE stores its numbers: 00 EE 02 00 gives 0x0002EE00 = 192000. There
// is no bounds check, so all four bytes must exist.
std::uint32_t U32(const Bytes& b, std::size_t at) {
  return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
         std::uint32_t(b[at + 3]) << 24;
}
std::uint16_t U16(const Bytes& b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8); }

// Reads the header of a file through the reader; null info pointer when the file cannot open.
struct ReadBack {
  // Stays false both when the file cannot be opened and when its header is refused.
  bool ok = false;
  RIFF::AudioFileInfo info;
};
// The file is destroyed before the result goes back, so the tests may use what info has taken from
// the header, but nothing that would read the file again.
ReadBack ReadHeader(const std::string& path) {
  ReadBack r;
  fs::IFile* file = fs::fsys->OpenFile(path.c_str(), fs::OpenRead);
  if (file == nullptr) return r;
  r.ok = r.info.Setup(file);
  fs::Destroy(file);
  return r;
}

// GoogleTest builds a new fixture for each test, so every test gets its own temporary folder and
// names cannot clash between tests.
class WaveFile : public ::testing::Test {
 protected:
  std::string Path(const char* name) const { return m_dir.path() + "/" + name; }
  test::TempDir m_dir;
};

TEST_F(WaveFile, PcmWriterPatchesSizesAndReadsBack) {
  const std::string path = Path("a.wav");
  {
    auto writer = RIFF::CreateWaveFileWriter();
    ASSERT_TRUE(writer->Setup(path, 48000, 2, 16, false, 0));
    Bytes header = ReadAll(path);
    // Setup already puts a complete header on disk, before any sample is written.
    ASSERT_EQ(header.size(), 44u);
    EXPECT_EQ(U16(header, 20), 1);
    // A frame is 2 channels * 2 bytes = 4 bytes, so the byte rate at offset 28 is 48000 * 4 and
    // the frame size at offset 32 is 4.
    EXPECT_EQ(U32(header, 28), 192000u);
    EXPECT_EQ(U16(header, 32), 4);
    EXPECT_EQ(U16(header, 34), 16);
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36 while there is no data.
    EXPECT_EQ(U32(header, 4), 36u);
    EXPECT_EQ(U32(header, 40), 0u);
    std::vector<short> frames(480 * 2);
    for (std::size_t i = 0; i < frames.size(); ++i) frames[i] = static_cast<short>(i);
    // The count is in frames, not in shorts: 480 frames of two channels use all 960 values. The
    // writer goes at the end of this block, before the sizes are read back.
    ASSERT_TRUE(writer->WriteSamples(frames.data(), 480));
  }
  const Bytes file = ReadAll(path);
  // 44 header bytes + 480 * 4 data bytes = 1964. The data size is thus 1920 and the RIFF size 1964
  // - 8 = 1956.
  ASSERT_EQ(file.size(), 1964u);
  EXPECT_EQ(U32(file, 40), 1920u);
  EXPECT_EQ(U32(file, 4), 1956u);
  // The eighth short holds 7 and lies 14 bytes into the data, which shows both the byte order and
  // the start of the samples.
  EXPECT_EQ(U16(file, 44 + 2 * 7), 7);

  const ReadBack r = ReadHeader(path);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.info.GetAudioType(), 1u);
  EXPECT_TRUE(r.info.isFixedPcm());
  EXPECT_EQ(r.info.GetNumChannels(), 2u);
  EXPECT_EQ(r.info.GetSampleRate(), 48000u);
  EXPECT_EQ(r.info.GetDataOffset(), 44u);
  EXPECT_EQ(r.info.GetAudioSizeInSamples(), 480u);
}

TEST_F(WaveFile, FloatAnd20BitHeaders) {
  struct Case {
    std::uint32_t bits;
    bool isFloat;
    std::uint16_t tag, shownBits, align;
  } cases[] = {{32, true, 3, 32, 8}, {20, false, 1, 24, 6}, {64, true, 3, 64, 16}, {8, false, 1, 8, 2}};
  // Bits round up to whole bytes: 20-bit samples take 3 bytes, so the header shows 24 bits and 2 *
  // 3 = 6 bytes per frame. Tag 3 stands for float and 1 for integer PCM. No samples are written,
  // so the reader must also take a file with an empty data chunk.
  for (const Case& c : cases) {
    const std::string path = Path("f.wav");
    {
      auto writer = RIFF::CreateWaveFileWriter();
      ASSERT_TRUE(writer->Setup(path, 44100, 2, c.bits, c.isFloat, 0));
      EXPECT_EQ(writer->FloatSamples(), c.isFloat);
    }
    const Bytes file = ReadAll(path);
    EXPECT_EQ(U16(file, 20), c.tag) << c.bits;
    EXPECT_EQ(U16(file, 34), c.shownBits) << c.bits;
    EXPECT_EQ(U16(file, 32), c.align) << c.bits;
    const ReadBack r = ReadHeader(path);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.info.isFloatPcm(), c.isFloat);
  }
}

TEST_F(WaveFile, ByteSinkDropsPartialFramesAndTakesOneFormat) {
  const std::string path = Path("sink.wav");
  {
    // The factory returns a raw pointer that the caller has to delete; the unique_ptr does so at
    // the end of the block, before the file is read.
    std::unique_ptr<RIFF::IWaveFileWriter2> sink(RIFF::CreateWaveFileWriter2(path.c_str()));
    const unsigned char bytes[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_FALSE(sink->Append(bytes, sizeof bytes));  // no format yet
    ASSERT_TRUE(sink->SetAudioFormat(48000, 2, 16, false));
    // Ten bytes at 4 bytes per frame are two whole frames and 2 bytes over. The call still
    // succeeds, and the rest is dropped, not kept for the next Append.
    EXPECT_TRUE(sink->Append(bytes, sizeof bytes));
    EXPECT_TRUE(sink->Flush());
    // A second format would truncate what is written: refused, the file stays.
    EXPECT_FALSE(sink->SetAudioFormat(8000, 1, 8, false));
    EXPECT_TRUE(sink->Append(bytes, 4));
  }
  const Bytes file = ReadAll(path);
  // 8 bytes from the first accepted Append and 4 from the second. Byte 8 of the data is 1, the
  // start of the second call, so the bytes 9 and 10 left no trace.
  ASSERT_EQ(file.size(), 44u + 12u);
  EXPECT_EQ(U32(file, 40), 12u);
  EXPECT_EQ(U32(file, 24), 48000u);
  EXPECT_EQ(file[44 + 7], 8);
  EXPECT_EQ(file[44 + 8], 1);
}

TEST_F(WaveFile, WideNamesAndUnwritablePaths) {
  // Widening the folder's path one char at a time is right for ASCII paths only.
  const std::wstring wide = std::wstring(m_dir.path().begin(), m_dir.path().end()) + L"/\u00e9t\u00e9.wav";
  {
    std::unique_ptr<RIFF::IWaveFileWriter2> sink(RIFF::CreateWaveFileWriter2(wide.c_str()));
    EXPECT_TRUE(sink->SetAudioFormat(8000, 1, 16, false));
  }
  // The wide name is stored as UTF-8: the letter U+00E9 becomes the two bytes C3 A9.
  EXPECT_TRUE(ReadHeader(m_dir.path() + "/\xc3\xa9t\xc3\xa9.wav").ok);

  auto writer = RIFF::CreateWaveFileWriter();
  // Setup does not create folders. After it has failed, WriteSamples must refuse as well, since
  // there is no open file.
  EXPECT_FALSE(writer->Setup(Path("no/such/folder.wav"), 8000, 1, 16, false, 0));
  const short s = 0;
  EXPECT_FALSE(writer->WriteSamples(&s, 1));
  EXPECT_FALSE(writer->Setup(Path("zero.wav"), 8000, 0, 16, false, 0));
}

// Samples that would take the data past the 32-bit sizes are refused before a byte is written
// (the count alone decides), and the header keeps describing what was written.
TEST_F(WaveFile, DataNeverPassesThe32BitSize) {
  const std::string path = Path("big.wav");
  {
    RIFF::WaveFileWriterPcm writer;
    ASSERT_TRUE(writer.Setup(path, 48000, 2, 16, false, 0));
    const short frames[4] = {1, 2, 3, 4};
    ASSERT_TRUE(writer.WriteSamples(frames, 1));
    // One frame of 4 bytes is already written, so this count takes the total just past the limit.
    // The array holds two frames, so the refusal must also come before the samples are read.
    EXPECT_FALSE(writer.WriteSamples(frames, static_cast<std::uint32_t>(RIFF::kMaxWaveDataBytes / 4)));
    EXPECT_EQ(writer.GetFramesWritten(), 1u);
    // A refused write does not spoil the writer: the next one that fits is taken, which makes two
    // frames in the file.
    EXPECT_TRUE(writer.WriteSamples(frames, 1));
  }
  const ReadBack r = ReadHeader(path);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.info.GetAudioSizeInSamples(), 2u);
}

// Hand-made headers: a RIFF chunk with a format chunk of the given bytes, extra chunks, and data.
struct HeaderSpec {
  // The cases below set fields by name, and designated initialisers must follow the order of
  // declaration, so a new field has to go where the cases can still name it in order.
  const char* name;
  std::uint16_t tag = 1;
  std::uint32_t fmtSize = 16;
  // This field is written when fmtSize is above 16, and headLayer when it is above 18; with
  // smaller sizes the values are ignored.
  std::uint16_t cbSize = 0;
  std::uint16_t headLayer = 0;
  std::uint32_t subFormat = 0;  // extensible: first 32 bits of the sub-format GUID
  Bytes between = {};           // chunks between "fmt " and "data"
  std::uint32_t dataSize = 8;
  long riffAdjust = 0;       // added to the correct RIFF size
  std::size_t trailing = 0;  // bytes after the RIFF chunk
  // Zero means no cut; any other value is the final length of the whole file.
  std::size_t truncateTo = 0;
  bool accepted = true;
  // Compared for accepted headers only. Both PCM and float give 1.
  unsigned audioType = 1;
};

void Put16(Bytes& b, std::uint16_t v) {
  b.push_back(static_cast<unsigned char>(v));
  b.push_back(static_cast<unsigned char>(v >> 8));
}
// The low half goes first, which together with Put16 makes the number little-endian.
void Put32(Bytes& b, std::uint32_t v) {
  Put16(b, static_cast<std::uint16_t>(v));
  Put16(b, static_cast<std::uint16_t>(v >> 16));
}
void PutId(Bytes& b, const char* id) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(id[i]));
}
// Element by element: GCC's overflow check misreads range inserts into these vectors.
void Add(Bytes& to, const Bytes& from) {
  for (unsigned char c : from) to.push_back(c);
}

// The stored size leaves out the pad byte that brings an odd payload to an even length: size 3
// takes 8 + 3 + 1 = 12 bytes. The filler 0xEE differs from the 0x11 of the data chunk, so a wrong
// data offset can be noticed.
Bytes Chunk(const char* id, std::uint32_t size) {
  Bytes b;
  PutId(b, id);
  Put32(b, size);
  b.resize(8 + size + size % 2, 0xEE);
  return b;
}

Bytes BuildHeader(const HeaderSpec& h) {
  Bytes fmt;
  Put16(fmt, h.tag);
  Put16(fmt, 2);
  Put32(fmt, 48000);
  Put32(fmt, 192000);
  Put16(fmt, 4);
  Put16(fmt, 16);
  if (h.fmtSize > 16) Put16(fmt, h.cbSize);
  if (h.fmtSize > 18) Put16(fmt, h.headLayer);
  if (h.tag == 0xFFFE) {
    // The sub-format starts at byte 24 of the format chunk: 24 + 4 + 12 bytes make 40, the size
    // that the full extensible cases ask for.
    fmt.resize(24, 0);
    Put32(fmt, h.subFormat);
    const unsigned char tail[12] = {0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    for (unsigned char c : tail) fmt.push_back(c);
  }
  // Cuts or zero-fills to the size asked for. The extensible case with fmtSize 16 loses its
  // sub-format here, as it is meant to.
  fmt.resize(h.fmtSize, 0);
  Bytes body;
  PutId(body, "WAVE");
  PutId(body, "fmt ");
  Put32(body, h.fmtSize);
  Add(body, fmt);
  if (h.fmtSize % 2) body.push_back(0);
  Add(body, h.between);
  PutId(body, "data");
  Put32(body, h.dataSize);
  body.resize(body.size() + h.dataSize, 0x11);
  Bytes file;
  PutId(file, "RIFF");
  // The sum is made in a signed type so that riffAdjust can also lower the size.
  Put32(file, static_cast<std::uint32_t>(static_cast<long>(body.size()) + h.riffAdjust));
  Add(file, body);
  // These bytes are added after the RIFF size is fixed, so they lie outside the chunk.
  file.resize(file.size() + h.trailing, 0);
  if (h.truncateTo != 0) file.resize(h.truncateTo);
  return file;
}

TEST_F(WaveFile, HandMadeHeadersAcceptedOrRefused) {
  Bytes list = Chunk("LIST", 26);
  Bytes odd = Chunk("junk", 3);
  Bytes listAndOdd = odd;
  Add(listAndOdd, list);
  // The cuts are chosen by offset. RIFF, WAVE and a 16-byte format chunk end at 36, so 40 leaves
  // "data" without its size and 30 falls inside the format chunk. A LIST chunk of 26 takes 34
  // bytes, so 36 + 34 ends the file just where "data" would begin. Up to 16 trailing bytes are
  // tolerated. With tag 80, headLayer decides: 2 means layer 2 and 4 means layer 3.
  const HeaderSpec cases[] = {
      {.name = "fmt 16"},
      {.name = "fmt 18 cbSize 0", .fmtSize = 18},
      {.name = "fmt 18 cbSize 2", .fmtSize = 18, .cbSize = 2, .accepted = false},
      {.name = "fmt 20 for PCM", .fmtSize = 20, .accepted = false},
      {.name = "float fmt 16", .tag = 3},
      {.name = "extensible PCM", .tag = 0xFFFE, .fmtSize = 40, .cbSize = 22, .subFormat = 1},
      {.name = "extensible float", .tag = 0xFFFE, .fmtSize = 40, .cbSize = 22, .subFormat = 3},
      {.name = "extensible other", .tag = 0xFFFE, .fmtSize = 40, .cbSize = 22, .subFormat = 2, .audioType = 0},
      {.name = "extensible fmt 16", .tag = 0xFFFE, .accepted = false},
      {.name = "MPEG layer 2", .tag = 80, .fmtSize = 40, .cbSize = 22, .headLayer = 2, .audioType = 2},
      {.name = "MPEG layer 3 by head", .tag = 80, .fmtSize = 40, .cbSize = 22, .headLayer = 4, .audioType = 3},
      {.name = "MPEG layer 3 tag", .tag = 85, .fmtSize = 30, .cbSize = 12, .audioType = 3},
      {.name = "MPEG layer 3 tag fmt 40", .tag = 85, .fmtSize = 40, .accepted = false},
      {.name = "unknown tag", .tag = 2, .accepted = false},
      {.name = "LIST before data", .between = list},
      {.name = "odd chunk then LIST", .between = listAndOdd},
      {.name = "odd data, pad byte counted", .dataSize = 7, .riffAdjust = -1},
      {.name = "16 trailing bytes", .trailing = 16},
      {.name = "17 trailing bytes", .trailing = 17, .accepted = false},
      {.name = "RIFF size past the file", .riffAdjust = 2, .accepted = false},
      {.name = "truncated before data", .truncateTo = 40, .accepted = false},
      {.name = "truncated in fmt", .truncateTo = 30, .accepted = false},
      {.name = "no data chunk", .between = list, .dataSize = 0, .truncateTo = 36 + 34, .accepted = false},
  };
  for (const HeaderSpec& c : cases) {
    Bytes bytes = BuildHeader(c);
    if (c.truncateTo != 0) {
      // Keep the RIFF size consistent with what is left, so the cut is what fails.
      const std::uint32_t riff = static_cast<std::uint32_t>(bytes.size() - 8);
      for (int i = 0; i < 4; ++i) bytes[4 + static_cast<std::size_t>(i)] = static_cast<unsigned char>(riff >> (8 * i));
    }
    const std::string path = Path("h.wav");
    WriteAll(path, bytes);
    const ReadBack r = ReadHeader(path);
    EXPECT_EQ(r.ok, c.accepted) << c.name;
    if (!r.ok) {
      // A refused header must not leave a data offset behind.
      EXPECT_EQ(r.info.GetDataOffset(), 0u) << c.name;
      continue;
    }
    EXPECT_EQ(r.info.GetAudioType(), c.audioType) << c.name;
    EXPECT_EQ(r.info.GetDataSize(), c.dataSize) << c.name;
    // The offset must land on the filler of the data chunk, also when other chunks lie in between.
    EXPECT_EQ(bytes[r.info.GetDataOffset()], 0x11) << c.name;
  }
  // Not RIFF at all, and an empty file.
  WriteAll(Path("x.wav"), Bytes{'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'});
  // The file has the length of a RIFF header with its form type, but the wrong first four letters.
  EXPECT_FALSE(ReadHeader(Path("x.wav")).ok);
  WriteAll(Path("e.wav"), Bytes{});
  EXPECT_FALSE(ReadHeader(Path("e.wav")).ok);
}

}  // namespace
