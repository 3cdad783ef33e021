/*
 * Translates the media element and phonogram categories to and from their names through two
 * module-wide tables. The init function fills both tables and the term function destroys them; the
 * four free functions only forward to them.
 */
#include "media/elements/MediaElemType.h"

#include <map>

namespace media {

namespace {

// Built on first call, so the fallback name is available whether or not the table has been filled.
const std::wstring& InvalidName() {
  static const std::wstring name(L"Invalid");
  return name;
}

}  // namespace

// constinit guarantees initialisation before any dynamic one, so other start-up code may already
// use the tables.
constinit ModuleNameTable<MediaElemType> MediaElemTypeEnumConvertor(InvalidName);
constinit ModuleNameTable<PhonoElemType> PhonoElemTypeEnumConvertor(UndefinedName);

const std::wstring& MediaElemTypeToName(MediaElemType type) { return MediaElemTypeEnumConvertor.ToStr(type); }
MediaElemType MediaElemTypeNameToEnum(const std::wstring& name) { return MediaElemTypeEnumConvertor.ToType(name); }
const std::wstring& PhonoElemTypeToName(PhonoElemType type) { return PhonoElemTypeEnumConvertor.ToStr(type); }
PhonoElemType PhonoElemTypeNameToEnum(const std::wstring& name) { return PhonoElemTypeEnumConvertor.ToType(name); }

namespace impl {

void init_media_phono_type_dictionary() {
  PhonoElemTypeEnumConvertor.Create({
      {PhonoElemType::Undefined, L"Undefined"},
      {PhonoElemType::Commercials, L"Commercials"},
      {PhonoElemType::Jingles, L"Jingles"},
      {PhonoElemType::Music, L"Music"},
      {PhonoElemType::Program, L"Program"},
      {PhonoElemType::News, L"News"},
  });
}

void init_module_media_elem() {
  try {
    MediaElemTypeEnumConvertor.Create({
        {MediaElemType::Invalid, L"Invalid"},
        {MediaElemType::Pause, L"Pause"},
        {MediaElemType::Phono, L"Phono"},
        {MediaElemType::Movie, L"Movie"},
    });
    init_media_phono_type_dictionary();
  } catch (...) {
    // If either Create throws, both tables are destroyed, so start-up leaves both filled or
    // neither.
    term_module_media_elem();
    throw;
  }
}

void term_module_media_elem() {
  MediaElemTypeEnumConvertor.Destroy();
  PhonoElemTypeEnumConvertor.Destroy();
}

}  // namespace impl

}  // namespace media
