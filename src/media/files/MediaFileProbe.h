// The common end of a format probe: the reader it built when that reader opened, otherwise
// nothing, with the file handed back to the factory open and undeleted (also when building threw
// or the shared handle cannot be made).
#pragma once

#include <memory>

#include "media/files/MediaFile.h"

namespace media {

// `make` builds the reader (a unique pointer); `giveBack` returns its file to the factory.
template <class Make, class GiveBack>
std::shared_ptr<IMediaFile> TakeOpenedReader(Make&& make, GiveBack&& giveBack) {
  decltype(make()) reader;
  try {
    reader = make();
  } catch (...) {
    // A reader that threw never owned the file: it stays with the factory.
    return {};
  }
  if (!reader) return {};
  if (!reader->IsOpened()) {
    giveBack(*reader);
    return {};
  }
  try {
    return std::shared_ptr<IMediaFile>(std::move(reader));
  } catch (...) {
    // The handle could not be made (the reader is untouched then): the file goes back to the
    // factory, which closes it as the exception passes.
    giveBack(*reader);
    throw;
  }
}

}  // namespace media
