/*
 * Writes WAVE files of integer or float samples: a header first, then the samples as they come.
 * Setup writes a header with the announced frame count, WriteSamples appends and counts what was
 * really written, and the destructor rewrites the header if that count differs. The sizes in the
 * file are therefore final only once the writer is destroyed. WaveFileWriter2 wraps such a writer,
 * with the path fixed at construction and a single attempt at setting the format.
 */
#include "media/files/WaveFileWriter.h"

#include <cstring>

#include "base/utfconv.h"

namespace RIFF {

namespace {

// Copies four characters without the terminating zero; the array types make an id of another
// length fail to compile.
void PutId(char (&field)[4], const char (&id)[5]) { std::memcpy(field, id, 4); }

// The header goes to disk as raw memory of this size, so the struct's layout must match the
// file's.
constexpr std::uint32_t kHeaderBytes = sizeof(SimpleWaveFileHeaderPcmNotInit);

}  // namespace

void SimpleWaveFileHeaderPcmNotInit::SetNumDataBytes(std::uint32_t frames) {
  dataSize = frames * blockAlign;
  // The RIFF size leaves out its own 8-byte id and size field: 1000 frames of 4 bytes give a data
  // size of 4000 and a RIFF size of 4036.
  riffSize = dataSize + 36;
}

SimpleWaveFileHeaderPcm::SimpleWaveFileHeaderPcm(std::uint32_t totalFileSize, std::uint16_t channelCount,
                                                 std::uint32_t rate, std::uint16_t bytesPerSample, std::uint16_t tag)
    : SimpleWaveFileHeaderPcmNotInit() {
  PutId(riffId, "RIFF");
  riffSize = totalFileSize - 8;
  PutId(waveId, "WAVE");
  PutId(fmtId, "fmt ");
  fmtSize = 16;
  formatTag = tag;
  channels = channelCount;
  sampleRate = rate;
  // For 16-bit stereo at 48000 this gives 4 bytes per frame and a byte rate of 192000.
  blockAlign = static_cast<std::uint16_t>(channelCount * bytesPerSample);
  byteRate = rate * blockAlign;
  bitsPerSample = static_cast<std::uint16_t>(bytesPerSample * 8);
  PutId(dataId, "data");
  dataSize = totalFileSize - kHeaderBytes;
}

WaveFileWriterPcm::WaveFileWriterPcm() : m_header(kHeaderBytes, 0, 0, 0, 1) {}

WaveFileWriterPcm::~WaveFileWriterPcm() {
  if (!m_file) return;
  _WriteHeader();
  m_file->Flush();
}

bool WaveFileWriterPcm::Setup(const std::string& path, std::uint32_t sampleRate, std::uint32_t channels,
                              std::uint32_t bitsPerSample, bool floatSamples, std::uint32_t frames) {
  m_file.reset();
  m_frames = 0;
  // Rounds up to whole bytes, so 20 bits are stored in 3 bytes and the header states 24.
  const std::uint32_t bytesPerSample = (bitsPerSample + 7) / 8;
  // The header's 16-bit fields must hold the block align and the bits.
  if (channels == 0 || bytesPerSample == 0 || channels * static_cast<std::uint64_t>(bytesPerSample) > 0xFFFF)
    return false;
  // Opening truncates an existing file, so it comes after the format checks.
  m_file.reset(fs::fsys->OpenFile(path.c_str(), fs::OpenWrite | fs::OpenTruncate));
  if (!m_file) return false;
  m_header = SimpleWaveFileHeaderPcm(kHeaderBytes, static_cast<std::uint16_t>(channels), sampleRate,
                                     static_cast<std::uint16_t>(bytesPerSample), floatSamples ? 3 : 1);
  // The announced count serves only this first header; counting then starts from zero.
  m_frames = frames;
  const bool ok = _WriteHeader();
  m_frames = 0;
  if (!ok || !m_file->SetPointer(0, fs::SeekEnd)) {
    m_file.reset();
    return false;
  }
  return true;
}

bool WaveFileWriterPcm::_WriteHeader() {
  // Nothing is written when the header already states the counted frames. A data size of zero
  // always writes, which gets the first header onto the disk.
  if (m_header.dataSize != 0 && m_header.dataSize == m_frames * m_header.blockAlign) return true;
  m_header.SetNumDataBytes(m_frames);
  std::uint32_t written = 0;
  return m_file->WriteAt(0, &m_header, kHeaderBytes, written, true) && written == kHeaderBytes;
}

bool WaveFileWriterPcm::WriteSamples(const void* data, std::uint32_t frames) {
  if (!m_file || data == nullptr) return false;
  // Computed in 64 bits: 1073741824 frames of 4 bytes would wrap to 0 in 32.
  const std::uint64_t bytes = std::uint64_t{frames} * m_header.blockAlign;
  if ((std::uint64_t{m_frames} * m_header.blockAlign) + bytes > kMaxWaveDataBytes) return false;
  std::uint32_t written = 0;
  if (!m_file->Write(data, static_cast<std::uint32_t>(bytes), written) || written != bytes) return false;
  m_frames += frames;
  return true;
}

void WaveFileWriterPcm::Flush() {
  if (m_file) m_file->Flush();
}

std::shared_ptr<IWaveFileWriter> CreateWaveFileWriter() { return std::make_shared<WaveFileWriterPcm>(); }

WaveFileWriter2::WaveFileWriter2(const std::string& path) : m_path(path), m_writer(CreateWaveFileWriter()) {}

WaveFileWriter2::WaveFileWriter2(const std::wstring& path)
    : m_path(text::UTF16_UTF8(path)), m_writer(CreateWaveFileWriter()) {}

bool WaveFileWriter2::SetAudioFormat(std::uint32_t sampleRate, std::uint32_t channels, std::uint32_t bitsPerSample,
                                     bool floatSamples) {
  // A second call would truncate the file already written.
  if (!m_writer || m_formatTried) return false;
  // Set before the attempt, so a failed Setup uses it up too.
  m_formatTried = true;
  if (!m_writer->Setup(m_path, sampleRate, channels, bitsPerSample, floatSamples, 0)) return false;
  m_sampleRate = sampleRate;
  m_channels = channels;
  m_bitsPerSample = bitsPerSample;
  m_float = floatSamples;
  return true;
}

bool WaveFileWriter2::AppendSamples(const void* data, std::uint32_t frames) {
  return m_writer && m_writer->WriteSamples(data, frames);
}

bool WaveFileWriter2::Append(const unsigned char* data, unsigned long length) {
  const unsigned long frameBytes = m_channels * (m_bitsPerSample / 8);
  if (frameBytes == 0) return false;
  const unsigned long frames = length / frameBytes;
  // Matters where unsigned long has 64 bits, as the count is narrowed to 32 below.
  if (frames > 0xFFFFFFFFul) return false;
  return AppendSamples(data, static_cast<std::uint32_t>(frames));
}

bool WaveFileWriter2::Flush() {
  if (!m_writer) return false;
  m_writer->Flush();
  return true;
}

// Nothing here keeps the new object; releasing it is up to the caller.
IWaveFileWriter2* CreateWaveFileWriter2(const char* path) { return new WaveFileWriter2(std::string(path)); }
IWaveFileWriter2* CreateWaveFileWriter2(const wchar_t* path) { return new WaveFileWriter2(std::wstring(path)); }

}  // namespace RIFF
