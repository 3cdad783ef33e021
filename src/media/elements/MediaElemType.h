// What a media element is (a phonogram, a pause, a movie) and which programme category a
// phonogram belongs to, with their name tables. Both travel as plain numbers in the element's
// JSON and database forms; 0 is "not set".
#pragma once

#include <cstdint>
#include <string>

#include "media/LibraryInitTerm.h"
#include "media/ModuleNameTable.h"

namespace media {

enum class MediaElemType : std::uint32_t {
  Invalid = 0,
  Pause = 3,
  Phono = 4,
  Movie = 16,
};

enum class PhonoElemType : std::uint32_t {
  Undefined = 0,
  Commercials = 1,
  Jingles = 2,
  Music = 3,
  Program = 4,
  News = 5,
};

// The tables live from the library's start-up to its end; outside it names read "Invalid" and
// "Undefined" and every text reads 0. A value without a row gives the empty text.
extern constinit ModuleNameTable<MediaElemType> MediaElemTypeEnumConvertor;
extern constinit ModuleNameTable<PhonoElemType> PhonoElemTypeEnumConvertor;

const std::wstring& MediaElemTypeToName(MediaElemType type);
MediaElemType MediaElemTypeNameToEnum(const std::wstring& name);
const std::wstring& PhonoElemTypeToName(PhonoElemType type);
PhonoElemType PhonoElemTypeNameToEnum(const std::wstring& name);

namespace impl {
void init_module_media_elem();
void term_module_media_elem();
void init_media_phono_type_dictionary();
}  // namespace impl

}  // namespace media
