/*
 * Writes and reads a session's optional PFL parameters, dropping the old ones before each read so
 * that none outlive their message.
 */
#include "rest/SessionData.h"

#include "rest/RecordRules.h"

namespace RestApi {

void SessionData::ToJson(JSON::Value& out) const {
  out.SetTypeObject();
  if (PflPars) Rules::PutRecord(out, L"PflPars", *PflPars);
}

bool SessionData::FromJson(const JSON::Value& in) {
  PflPars.reset();
  if (const JSON::Value* pfl = in.FindEx(L"PflPars").second) PflPars.emplace().FromJson(*pfl);
  return true;
}

}  // namespace RestApi
