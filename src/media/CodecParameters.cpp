/*
 * Treats codec parameters as equal when typeid matches, comparing no values.
 */
#include "media/CodecParameters.h"

#include <typeinfo>

namespace media {

bool CodecParameters::IsEqualTo(const CodecParameters& other) const {
  return typeid(*this) == typeid(other);
}

}  // namespace media
