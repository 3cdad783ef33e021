// What the ALSA capture and playback devices share: opening the PCM their settings name with
// the settings' format and sizes, the poll set and the sizes of a frame, a period and the
// partition, closing it again, and ending the poll thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "media/AlsaPcm.h"
#include "media/AudioDevice.h"

namespace media {

struct AlsaPcmDevice {
  // Refuses formats ALSA cannot carry and names ALSA does not list; the PCM opens
  // non-blocking. `nameSuffix` (". Capture device name: ") completes the error texts.
  ErrInfo Open(const AudioDeviceInitSettings& settings, snd_pcm_stream_t stream, const wchar_t* nameSuffix);
  // Closes the PCM (a failure goes to the log) and forgets every size.
  void Close();

  PcmContext context;
  std::string nameUtf8;
  std::vector<pollfd> pollDescriptors;
  std::size_t frameBytes = 0;
  std::size_t periodBytes = 0;  // one granted period
  // Re-cut into the requested period when ALSA granted another one.
  bool partitionerOn = false;
  std::size_t partitionBytes = 0;  // 0 without the partitioner
};

// Moves an Initialized device to Created and joins its poll thread; false (nothing done) in
// any other state.
bool EndPollThread(std::atomic<AudioDeviceState>& state, std::mutex& lock, std::condition_variable& wakeUp,
                   std::thread& thread);

}  // namespace media
