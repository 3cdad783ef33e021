/*
 * Gives codec records an equality by class alone, and stores a record's JSON with null where it
 * writes nothing.
 */
#include "mediatypes/CodecParameters.h"

#include <typeinfo>

#include "base/json/JsonValue.h"

namespace media {

// Compares the dynamic classes, so an override may static_cast the other record once this is true.
bool CodecParameters::IsEqualTo(const CodecParameters& other) const { return typeid(*this) == typeid(other); }

void WriteCodecParameters(const CodecParameters& parameters, JSON::Value& member) {
  parameters.GetToJson(member);
  if (member.Type() == JSON::Type_Undefined) member = JSON::Literal_Null;
}

}  // namespace media
