// The audio the console tests see: an ALSA configuration of their own (ALSA_CONFIG_PATH) in a
// temporary folder, with no card and no "default". Its PCMs, each listed (hint show on):
//   playback: "null", "tofile" (the simulated card at 48 kHz mono, appending to PlayedFile())
//   capture:  "null", "tonein" (the simulated card playing ToneFile(): 440 Hz at -20 dBFS, looped)
// The simulated card keeps real time, so devices on it run as on a sound card.
#pragma once

#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace test {

struct TestAudio {
  std::string folder;
  std::string config;
  std::string tone;
  std::string played;
  static constexpr double kToneHz = 440.0;
  static constexpr double kToneDbfs = -20.0;

  TestAudio() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ic-audio-test.XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return;
    folder = pattern;
    config = folder + "/alsa.conf";
    tone = folder + "/tone.raw";
    played = folder + "/played.raw";
    {
      std::ofstream out(tone, std::ios::binary);
      const double amplitude = std::sqrt(2.0) * std::pow(10.0, kToneDbfs / 20.0) * 32767.0;
      for (int i = 0; i < 48000; ++i) {
        const auto v = static_cast<std::int16_t>(std::lround(amplitude * std::sin(2.0 * M_PI * kToneHz * i / 48000.0)));
        const char pair[2] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
        out.write(pair, 2);
      }
    }
    std::ofstream out(config);
    out << "pcm_type.simcard { lib \"" << IC_SIM_SOUND_CARD << "\" }\n"
        << "pcm.null { type null hint { show on description \"Discard or zeros\" } }\n"
        << "pcm.tofile { type plug slave.pcm { type simcard rate 48000 channels 1 outfile \"" << played
        << "\" } hint { show on description \"Played into a file|IOIDOutput\" } }\n"
        << "pcm.tonein { type plug slave.pcm { type simcard rate 48000 channels 1 infile \"" << tone
        << "\" } hint { show on description \"A tone|IOIDInput\" } }\n"
        << "pcm.hidden { type null }\n";
    ::setenv("ALSA_CONFIG_PATH", config.c_str(), 1);
  }
  ~TestAudio() {
    std::error_code ec;
    if (!folder.empty()) std::filesystem::remove_all(folder, ec);
  }
};

// Installs the configuration once per process, before the audio system first looks at ALSA.
inline const TestAudio& UseTestAudio() {
  static const TestAudio audio;
  return audio;
}

}  // namespace test
