// PCM WAVE files written: the canonical 44-byte header, sample frames appended, and the sizes
// patched when the writer goes. WaveFileWriter2 is the byte-sink form the audio logger uses.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/FileDestination.h"
#include "base/fsapi.h"

namespace RIFF {

// The data a WAVE file can hold: its RIFF size (data + 36) is a 32-bit field.
inline constexpr std::uint64_t kMaxWaveDataBytes = 0xFFFFFFFFull - 36;

#pragma pack(push, 1)
struct SimpleWaveFileHeaderPcmNotInit {
  char riffId[4];
  std::uint32_t riffSize;
  char waveId[4];
  char fmtId[4];
  std::uint32_t fmtSize;
  std::uint16_t formatTag;
  std::uint16_t channels;
  std::uint32_t sampleRate;
  std::uint32_t byteRate;
  std::uint16_t blockAlign;
  std::uint16_t bitsPerSample;
  char dataId[4];
  std::uint32_t dataSize;

  // Data size = frames x block align, RIFF size = data size + 36.
  void SetNumDataBytes(std::uint32_t frames);
};
#pragma pack(pop)
static_assert(sizeof(SimpleWaveFileHeaderPcmNotInit) == 44);

struct SimpleWaveFileHeaderPcm : SimpleWaveFileHeaderPcmNotInit {
  // RIFF size = total - 8, data size = total - 44; tag 1 integer, 3 float.
  SimpleWaveFileHeaderPcm(std::uint32_t totalFileSize, std::uint16_t channels, std::uint32_t sampleRate,
                          std::uint16_t bytesPerSample, std::uint16_t formatTag);
};

class IWaveFileWriter {
 public:
  virtual ~IWaveFileWriter() = default;
  virtual bool Setup(const std::string& path, std::uint32_t sampleRate, std::uint32_t channels,
                     std::uint32_t bitsPerSample, bool floatSamples, std::uint32_t frames) = 0;
  virtual bool WriteSamples(const void* data, std::uint32_t frames) = 0;
  virtual void Flush() = 0;
  virtual std::uint32_t GetNumChannels() const = 0;
  virtual std::uint32_t GetSampleRate() const = 0;
  virtual std::uint32_t GetBitsPerSample() const = 0;
  virtual bool FloatSamples() const = 0;
};

class WaveFileWriterPcm final : public IWaveFileWriter {
 public:
  WaveFileWriterPcm();
  ~WaveFileWriterPcm() override;
  WaveFileWriterPcm(const WaveFileWriterPcm&) = delete;
  WaveFileWriterPcm& operator=(const WaveFileWriterPcm&) = delete;

  // Creates or truncates the file (rw-r--r--) and writes the header of no data.
  bool Setup(const std::string& path, std::uint32_t sampleRate, std::uint32_t channels, std::uint32_t bitsPerSample,
             bool floatSamples, std::uint32_t frames) override;
  // Appends whole frames; refuses (false, nothing written) frames that would take the data past
  // what the 32-bit sizes can describe, so the header always tells the truth.
  bool WriteSamples(const void* data, std::uint32_t frames) override;
  void Flush() override;
  std::uint32_t GetNumChannels() const override { return m_header.channels; }
  std::uint32_t GetSampleRate() const override { return m_header.sampleRate; }
  std::uint32_t GetBitsPerSample() const override { return m_header.bitsPerSample; }
  bool FloatSamples() const override { return m_header.formatTag == 3; }

  std::uint32_t GetFramesWritten() const { return m_frames; }

 private:
  bool _WriteHeader();

  fs::Owned<fs::IFile> m_file;
  std::uint32_t m_frames = 0;
  SimpleWaveFileHeaderPcm m_header;
};

std::shared_ptr<IWaveFileWriter> CreateWaveFileWriter();

class IWaveFileWriter2 : public cmn::IFileDestination {
 public:
  virtual bool SetAudioFormat(std::uint32_t sampleRate, std::uint32_t channels, std::uint32_t bitsPerSample,
                              bool floatSamples) = 0;
  virtual bool AppendSamples(const void* data, std::uint32_t frames) = 0;
};

class WaveFileWriter2 final : public IWaveFileWriter2 {
 public:
  explicit WaveFileWriter2(const std::string& path);
  explicit WaveFileWriter2(const std::wstring& path);

  // Whole frames of the bytes; the rest of a partial frame is dropped. False before the format.
  bool Append(const unsigned char* data, unsigned long length) override;
  bool Flush() override;
  // Creates the file. Once only: a second call is refused and leaves the first file as it is.
  bool SetAudioFormat(std::uint32_t sampleRate, std::uint32_t channels, std::uint32_t bitsPerSample,
                      bool floatSamples) override;
  bool AppendSamples(const void* data, std::uint32_t frames) override;

 private:
  std::string m_path;
  std::shared_ptr<IWaveFileWriter> m_writer;
  std::uint32_t m_sampleRate = 0;
  std::uint32_t m_channels = 0;
  std::uint32_t m_bitsPerSample = 0;
  bool m_float = false;
  bool m_formatTried = false;
};

IWaveFileWriter2* CreateWaveFileWriter2(const char* path);
IWaveFileWriter2* CreateWaveFileWriter2(const wchar_t* path);

}  // namespace RIFF
