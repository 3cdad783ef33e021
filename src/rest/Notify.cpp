/*
 * Writes the type key that derived notifications put their payload beside.
 */
#include "rest/Notify.h"

namespace RestApi {

void Notify::ToJson(JSON::Value& out) const { out[TypeKey] = m_typeName; }

bool Notify::FromJson(const JSON::Value&) { return true; }

}  // namespace RestApi
