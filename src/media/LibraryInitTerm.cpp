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
void init_module_gain_type();
void term_module_gain_type();
void init_module_media_metadata();
void term_module_media_metadata();
void init_module_media_elem();
void init_module_media_elem_block();
void term_module_media_elem_block();
void term_module_media_elem();
void init_module_media_file_factory();
void term_module_media_file_factory();
void init_module_buffer_preloader();
void term_module_buffer_preloader();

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
    {"gain_type", init_module_gain_type, term_module_gain_type},
    {"media_metadata", init_module_media_metadata, term_module_media_metadata},
    {"media_elem", init_module_media_elem, term_module_media_elem},
    {"media_elem_block", init_module_media_elem_block, term_module_media_elem_block},
    {"media_file_factory", init_module_media_file_factory, term_module_media_file_factory},
    {"buffer_preloader", init_module_buffer_preloader, term_module_buffer_preloader},
};

constexpr LibraryLifetime kLibrary{singlecall_proxy, kSlots};

}  // namespace

constinit os::sync::SingleInitAndSingleTerm singlecall_proxy;

std::span<const ModuleSlot> LibraryModuleSlots() { return kSlots; }

void LibraryLifetime::FinishAcquire() const {
  m_guard.FinishFirstTime([this] { _Init(); });
}

bool LibraryLifetime::FinishRelease() const {
  return m_guard.FinishLastTime([this] { _TermFrom(m_slots.size()); });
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

void LibraryInitTerm::_FinishInit() { kLibrary.FinishAcquire(); }

void LibraryInitTerm::_FinishTerm() noexcept {
  try {
    kLibrary.FinishRelease();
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
