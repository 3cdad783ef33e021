#include "media/LibraryInitTerm.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace media::impl {

// Hooks of the modules built so far; the later modules fill their slots as they come. The first
// three modules are the value types below this library (mediatypes): their name tables and the
// PCM table are constant data, ready before any holder, so their slots have no hooks.
void init_module_color_space();
void term_module_color_space();
void init_module_video_codec_type();
void term_module_video_codec_type();
void init_module_raster_image_layout();
void term_module_raster_image_layout();
void init_module_video_format();
void term_module_video_format();
void init_module_audio_buffer();
void term_module_audio_buffer();
void init_module_video_buffer();
void term_module_video_buffer();

namespace {

constexpr ModuleSlot kSlots[] = {
    {"media_format", nullptr, nullptr},
    {"audio_format", nullptr, nullptr},
    {"audio_format_mpeg1", nullptr, nullptr},
    {"color_space", init_module_color_space, term_module_color_space},
    {"video_codec_type", init_module_video_codec_type, term_module_video_codec_type},
    {"raster_image_layout", init_module_raster_image_layout, term_module_raster_image_layout},
    {"video_format", init_module_video_format, term_module_video_format},
    {"audio_buffer", init_module_audio_buffer, term_module_audio_buffer},
    {"video_buffer", init_module_video_buffer, term_module_video_buffer},
    {"gain_type", nullptr, nullptr},
    {"media_metadata", nullptr, nullptr},
    {"media_elem", nullptr, nullptr},
    {"media_elem_block", nullptr, nullptr},
    {"media_file_factory", nullptr, nullptr},
    {"buffer_preloader", nullptr, nullptr},
};

constexpr LibraryLifetime kLibrary{singlecall_proxy, kSlots};

}  // namespace

constinit os::sync::SingleInitAndSingleTerm singlecall_proxy;

std::span<const ModuleSlot> LibraryModuleSlots() { return kSlots; }

void LibraryLifetime::Acquire() const {
  m_guard.CallOnceFirstTime([this] { _Init(); });
}

bool LibraryLifetime::Release() const {
  return m_guard.CallOnceLastTime([this] { _TermFrom(m_slots.size()); });
}

void LibraryLifetime::_Init() const {
  std::size_t done = 0;
  try {
    for (; done < m_slots.size(); ++done) {
      if (m_slots[done].init != nullptr) m_slots[done].init();
    }
  } catch (...) {
    // Nothing stays half made: what ran is released before the failure goes on.
    _TermFrom(done);
    throw;
  }
}

void LibraryLifetime::_TermFrom(std::size_t count) const {
  while (count > 0) {
    --count;
    if (m_slots[count].term != nullptr) m_slots[count].term();
  }
}

void LibraryInitTerm::LibraryInit() { kLibrary.Acquire(); }

void LibraryInitTerm::LibraryTerm() noexcept {
  try {
    kLibrary.Release();
  } catch (const std::exception& e) {
    // A term hook only frees what its init hook made; failing there leaves nothing sound.
    std::fprintf(stderr, "media library termination failed: %s\n", e.what());
    std::abort();
  } catch (...) {
    std::fprintf(stderr, "media library termination failed\n");
    std::abort();
  }
}

}  // namespace media::impl
