#include "rest/MailConfigData.h"

#include "rest/RecordLogText.h"

namespace RestApi {

void MailConfigData::ToJson(JSON::Value& out) const {
  out.SetTypeObject();
  if (MailServers) {
    out.SetArray(L"MailServers", *MailServers,
                 [](JSON::Value& v, const MailServerData& server) { server.ToJson(v); });
  }
  if (DefaultSrvId) out[L"DefaultSrvId"] = *DefaultSrvId;
}

bool MailConfigData::FromJson(const JSON::Value& in) {
  MailServers.reset();
  if (in.Type() != JSON::Type_Object) return false;
  if (const JSON::Value* list = in.FindEx(L"MailServers").second) {
    std::vector<MailServerData>& servers = MailServers.emplace();
    if (list->Type() == JSON::Type_Array) {
      servers.resize(list->ArraySize());
      for (std::size_t i = 0; i < servers.size(); ++i)
        servers[i].FromJson((*list)[static_cast<unsigned long>(i)]);
    }
  }
  DefaultSrvId = in.TryGetOpt<std::wstring>(L"DefaultSrvId");
  return true;
}

std::wstring MailConfigData::ToLogText() const { return RecordLogText(*this); }

}  // namespace RestApi
